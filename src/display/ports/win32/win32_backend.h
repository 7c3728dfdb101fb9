// The window players see on Windows: plain Win32 and GDI, the 640 x 480 frame scaled to fit it
// by the placement rule, crisp on monitors of any scale.
//
// [X] Keys: the PC's codes by the key's place, typed text in code page 437 (win32_keys.h)
// [X] Chords: fullscreen, the question again, speech on and off (keymap.h)
// [X] Fullscreen: a borderless window over the whole monitor
// [X] Speech: SAPI 5, by the screen reader Windows reports or the chord (speak, toggleSpeech)
// [X] Message box: the system's (showMessageBox)
// [ ] Taps: no pointer of its own (setTapAreas)
// [ ] Offered keys: the keyboard is there (offerKeys)
// [ ] Captions: the picture's own words, at a window's size (showCaption, clearCaptions)
// [ ] Text entry: the keyboard is always there (showTextEntry, endTextEntry)
// [X] One wait: the timer, then the precise sleep if no message came (waitForEventsThenSleep)
// [ ] Kept match: a run ends with its process (keptRecord, keepRecord, dropRecord)
// LIMITATIONS: 64-bit Windows (tested under Wine); the frame stretched by GDI, no GPU.
// DEPENDENCIES: the system's DLLs alone: user32, gdi32, winmm, ntdll, ole32 and SAPI's
// (display/ports/speech/sapi/); statically linked, no C++ runtime beside it.
#pragma once

#include "display/bgi/backend.h"
#include "display/bgi/framebuffer.h"
#include "display/ports/common/handed_pixels_presenter.h"
#include "display/ports/common/scaling.h"
#include "display/ports/common/speech_service.h"
#include "display/ports/win32/win32_keys.h"
#include "display/ports/win32/win32_timer.h"

#include <windows.h>

class Win32Backend : public Backend, private PortWindow {
  public:
    Win32Backend() = default;
    ~Win32Backend() override;
    Win32Backend(const Win32Backend&) = delete;
    Win32Backend& operator=(const Win32Backend&) = delete;

    // Fails with grNotDetected when no window can be made.
    int open(std::string& error) override;
    void present(const Framebuffer& frame) override;
    void collectEvents(Input& input) override;
    void waitForEvents(std::uint64_t deadline) override;
    void sleepPrecisely(std::uint64_t deadline) override;
    void waitForEventsThenSleep(std::uint64_t deadline, std::uint64_t end) override;
    std::uint64_t now() override;
    // A borderless window over the whole monitor, and back to where the window was.
    void toggleFullscreen() override;
    // Through SAPI, while Windows reports a screen reader or the player turned speech on.
    void speak(const std::string& sentence, Speech kind) override;
    void toggleSpeech(const std::string& on, const std::string& off) override;
    bool showMessageBox(const char* text) override;

  private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM w, LPARAM l);
    void keepInside(const RECT& area);
    LRESULT handle(UINT message, WPARAM w, LPARAM l);
    bool handleKey(UINT message, WPARAM w, LPARAM l);
    // The client area's size.
    WindowSize size() override;
    // Stretched by GDI from a top-down DIB of the source's 32-bit pixels.
    void show(const PixelBuffer& source, const FrameArea& from, const FrameArea& to) override;
    void fillBlack(const FrameArea& area) override;
    void coverMonitor();

    HWND window_ = nullptr;
    Win32Timer timer_;
    // What the presenter draws on while it presents or repaints.
    HDC dc_ = nullptr;
    HandedPixelsPresenter presenter_{*this, PixelFormat::xrgb()};
    // What the events being collected go to.
    Input* input_ = nullptr;
    Win32KeyTranslator translator_;
    // Where the window was before going fullscreen.
    WINDOWPLACEMENT windowed_{};
    std::unique_ptr<SpeechService> speech_ = platformSpeech();
};
