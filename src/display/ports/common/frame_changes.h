// What changed in the frame since a backend last showed it, so that only that is sent to the
// display again.
#pragma once

#include "display/bgi/framebuffer.h"
#include "display/ports/common/port_types.h"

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
