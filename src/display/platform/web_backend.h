// The page players see in a browser: the 640 x 480 frame on a canvas, placed by the shared rule
// in device pixels; keys from the page's keyboard, touch row and text field; waits that give the
// browser its turn.
#pragma once

#include "display/bgi/backend.h"
#include "display/platform/frame_changes.h"

#include <array>
#include <cstdint>

class WebBackend : public Backend {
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

  private:
    FrameChanges changes_;
    std::array<std::uint32_t, 640 * 480> rgba_{};
};
