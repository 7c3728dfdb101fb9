// What changed in the frame since a backend last showed it, so that only that is sent to the
// display again.
#pragma once

#include "display/bgi/framebuffer.h"

struct FrameArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const FrameArea&) const = default;
};

// All of the frame.
inline constexpr FrameArea wholeFrame{0, 0, Framebuffer::width, Framebuffer::height};

class FrameChanges {
  public:
    // The smallest rectangle holding every pixel that differs from the frame given last time
    // (the whole frame the first time); remembers this frame for the next call.
    FrameArea update(const Framebuffer& frame);
    // The frame given last.
    const Framebuffer& shown() const { return shown_; }

  private:
    Framebuffer shown_;
    bool known_ = false;
};
