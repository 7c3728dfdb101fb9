// The window players see: SDL2, the 640 x 480 frame scaled to fit it by the placement rule.
//
// [X] Keys: the PC's codes by the key's place, typed text in code page 437 (sdl_keys.h)
// [X] Chords: fullscreen, the question again, speech on and off (keymap.h)
// [X] Fullscreen: the desktop's own, no mode change
// [X] Speech: speech-dispatcher, by the screen reader or the chord (speak, toggleSpeech)
// [X] Message box: SDL's own, which needs no video (showMessageBox)
// [ ] Taps: no pointer of its own (setTapAreas)
// [ ] Text entry: the keyboard is always there (showTextEntry, endTextEntry)
// [ ] One wait: the layer sleeps the last stretch itself (waitForEventsThenSleep)
// [ ] Kept match: a run ends with its process (keptRecord, keepRecord, dropRecord)
// LIMITATIONS: X11 or Wayland only (kmsdrm and the other drivers show nothing a player can use);
// displays of 15 bits a pixel or more; on Wayland and 30-bit X displays, SDL's texture through GL.
// DEPENDENCIES: SDL2, wayland-client, libdbus; with TARPOLINO_X11 libX11, libXext and xcb-shm
// (x11/); libspeechd, loaded at run time where installed (display/ports/speech/speechd/).
#pragma once

#include "display/bgi/backend.h"
#include "display/ports/common/kept_pixels_presenter.h"
#include "display/ports/common/scaling.h"
#include "display/ports/common/speech_service.h"
#include "display/ports/sdl/pixel_source.h"
#include "display/ports/sdl/sdl_keys.h"

#include <SDL.h>

#include <chrono>
#include <memory>

struct wl_display;

class SdlBackend : public Backend, private KeptPixelsWindow {
  public:
    SdlBackend() = default;
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Fails with grNotDetected unless a window can be shown on a display.
    int open(std::string& error) override;
    // Sends the display only what changed since the last frame shown.
    void present(const Framebuffer& frame) override;
    // SIGINT, SIGTERM, SIGHUP and SIGQUIT end the program at any moment; losing the display ends it
    // with status 1.
    void collectEvents(Input& input) override;
    void waitForEvents(std::uint64_t deadline) override;
    void sleepPrecisely(std::uint64_t deadline) override;
    std::uint64_t now() override;
    void toggleFullscreen() override;
    // Through speech-dispatcher, while the screen reader runs or the player turned speech on.
    void speak(const std::string& sentence, Speech kind) override;
    void toggleSpeech() override;
    // SDL's own box, which needs no video subsystem.
    bool showMessageBox(const char* text) override;

  private:
    using Clock = std::chrono::steady_clock;

    // SDL's video on a driver that shows a window.
    bool startVideo(std::string& error);
    // The window at its first size on `usable`, which it is given, and its pixel source.
    bool makeWindow(SDL_Rect& usable, std::string& error);
    void handle(const SDL_Event& event, Input& input);
    // The pixel source's.
    WindowSize size() override;
    const WindowPixels* pixels() override;
    void show(const PixelBuffer& source, const FrameArea& from, const FrameArea& to) override;
    void fillBlack(const FrameArea& area) override;
    void repaint();
    // `framed`: a window manager will give the window a frame.
    void fitToUsableArea(const SDL_Rect& usable, bool framed);
    void close();

    Clock::time_point start_ = Clock::now();
    bool initialised_ = false;
    SDL_Window* window_ = nullptr;
    wl_display* wayland_ = nullptr;
    std::unique_ptr<PixelSource> source_;
    WindowPixels pixels_{};
    KeptPixelsPresenter presenter_{*this};
    SdlKeyTranslator translator_;
    std::unique_ptr<SpeechService> speech_ = platformSpeech();
};
