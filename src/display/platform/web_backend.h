// The page players see in a browser: the 640 x 480 frame on a canvas, scaled up by a whole
// factor; keys from the page's keyboard events; waits that give the browser its turn.
#pragma once

#include "display/bgi/backend.h"

#include <array>
#include <cstdint>

class WebBackend : public Backend {
  public:
    // Fails with grNotDetected when the page has no canvas to draw on.
    int open(std::string& error) override;
    // Converts the frame at once; the canvas takes it at once, or at the next animation frame
    // when it has taken one in this frame already.
    void present(const Framebuffer& frame) override;
    // Takes the events the page queued; resizes are handled here.
    void collectEvents(Input& input) override;
    // Both suspend the program (Asyncify), the page's timers and events running meanwhile.
    void waitForEvents(std::uint64_t deadline) override;
    void sleepPrecisely(std::uint64_t deadline) override;
    std::uint64_t now() override;
    // Still within the key press's user activation, which the browser asks of fullscreen.
    void toggleFullscreen() override;

  private:
    void fitToPage();

    std::array<std::uint32_t, 640 * 480> rgba_{};
};
