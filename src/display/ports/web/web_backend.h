// The page players see in a browser: the 640 x 480 frame on a canvas, placed by the shared rule
// in device pixels; keys from the page's keyboard, touch row and text field; waits that give the
// browser its turn. Its JavaScript lies beside it (*_library.js).
//
// [X] Keys: the PC's codes by KeyboardEvent.code, typed text in code page 437 (browser_keys.h)
// [X] Chords: fullscreen, the question again (keymap.h)
// [X] Fullscreen: the browser's, asked within the key press
// [X] Speech: the page's live regions, for the player's screen reader (speak)
// [ ] Speech chord: the screen reader is the player's to turn (toggleSpeech)
// [ ] Message box: the page shows what the program prints (showMessageBox)
// [X] Taps: taps and clicks on the picture type keys (setTapAreas)
// [X] Text entry: a text field that brings up a phone's keyboard (showTextEntry, endTextEntry)
// [X] One wait: each wait suspends the program once (waitForEventsThenSleep)
// [X] Kept match: the run's record in the browser's storage (keptRecord, keepRecord, dropRecord)
// LIMITATIONS: the program suspended by Asyncify in each wait; the page must keep the focus for
// keys; no sound or speech of its own.
// DEPENDENCIES: Emscripten; a browser with WebAssembly (tarpolino_library.js, touch_library.js,
// speech_library.js, linked with --js-library).
#pragma once

#include "display/bgi/backend.h"
#include "display/ports/common/handed_pixels_presenter.h"
#include "display/ports/common/scaling.h"

#include <cstdint>
#include <span>

class WebBackend : public Backend, private PortWindow {
  public:
    // Fails with grNotDetected when the page has no canvas to draw on.
    int open(std::string& error) override;
    // Converts what changed since the last frame, and the page draws it at once.
    void present(const Framebuffer& frame) override;
    // Takes the keys the page queued; the page fits the canvas itself.
    void collectEvents(Input& input) override;
    // Each suspends the program once (Asyncify), the page's timers and events running meanwhile.
    void waitForEvents(std::uint64_t deadline) override;
    void sleepPrecisely(std::uint64_t deadline) override;
    void waitForEventsThenSleep(std::uint64_t deadline, std::uint64_t end) override;
    std::uint64_t now() override;
    // Still within the key press's user activation, which the browser asks of fullscreen.
    void toggleFullscreen() override;
    // The page's taps on the picture type these keys.
    void setTapAreas(std::span<const TapArea> areas) override;
    // The page's live regions and band carry the sentence, for the player's screen reader and
    // for the eye on a small screen.
    void speak(const std::string& sentence, Speech kind) override;
    // The page's text field, which brings up a phone's keyboard, for the line alone; the band
    // shows what it holds.
    void showTextEntry(const std::string& typed) override;
    void endTextEntry() override;
    // The browser's storage for the page's site, where it grants some: a tab may be discarded or
    // reloaded at any time.
    std::optional<std::string> keptRecord() override;
    void keepRecord(const std::string& record) override;
    void dropRecord(RecordEnd why) override;
    // The page has fitted its canvas to an area of `size` device pixels: the last frame, if any,
    // drawn for it.
    void showAt(const WindowSize& size);

  private:
    // The area the page fitted its canvas to last.
    WindowSize size() override { return size_; }
    // The frame's pixels, and the picture's (the same at a whole factor, which the page enlarges
    // with no smoothing), for the page to draw.
    void show(const PixelBuffer& source, const FrameArea& from, const FrameArea& to) override;
    // The page around the canvas is black already.
    void fillBlack(const FrameArea& /*area*/) override {}

    WindowSize size_{Framebuffer::width, Framebuffer::height};
    // ImageData's bytes are R, G, B, A.
    HandedPixelsPresenter presenter_{*this, PixelFormat::rgba()};
};
