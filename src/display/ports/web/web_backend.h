// The page players see in a browser: the 640 x 480 frame on a canvas, placed by the shared rule
// in device pixels; keys from the page's keyboard, touch row and text field; waits that give the
// browser its turn.
#pragma once

#include "display/bgi/backend.h"
#include "display/ports/common/presenter.h"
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
    void offerKeys(std::span<const OfferedKey> keys) override;
    void showCaption(const std::string& line, Caption kind) override;
    void clearCaptions() override;
    // The page's live regions and band carry the sentence, for the player's screen reader and
    // for the eye on a small screen.
    void speak(const std::string& sentence, Speech kind) override;
    // The page's text field, which brings up a phone's keyboard, for the line alone; the band
    // shows what it holds.
    void showTextEntry(const std::string& typed) override;
    void endTextEntry() override;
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
    Presenter presenter_{*this, PixelFormat::rgba()};
};
