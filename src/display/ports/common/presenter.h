// The one way a frame reaches a window, the same for every port: what changed since the frame
// shown last, where the picture goes in the window (placeInWindow), the picture's pixels in the
// port's format, and black around it. A port with a window fills in one of two contracts and
// hands each frame to that contract's presenter: PortWindow, to which the presenter hands its
// own pixels (handed_pixels_presenter.h), or KeptPixelsWindow, whose pixels the presenter draws
// into (kept_pixels_presenter.h). The port itself only puts given pixels on the screen.
#pragma once

#include "display/bgi/framebuffer.h"
#include "display/ports/common/frame_changes.h"
#include "display/ports/common/frame_scaler.h"
#include "display/ports/common/port_types.h"
#include "display/ports/common/scaling.h"

#include <array>
#include <memory>

// What every presenter asks of a port's window.
class PortWindow {
  public:
    // The window's size in device pixels, where the picture is placed.
    virtual WindowSize size() = 0;
    // Puts `from` of `source` on `to` of the window: pixel for pixel where they are of one
    // size, else (the frame's own pixels at a whole factor) each enlarged to a block.
    virtual void show(const PixelBuffer& source, const FrameArea& from, const FrameArea& to) = 0;
    // Black over `area` of the window, which lies outside any pixels the port keeps.
    virtual void fillBlack(const FrameArea& area) = 0;

  protected:
    ~PortWindow() = default;
};

// What of `outer` lies outside `inner`, as the bands above and below it and the two beside it;
// some of them empty.
std::array<FrameArea, 4> around(const FrameArea& outer, const FrameArea& inner);

// `area` moved by (x, y).
inline FrameArea moved(const FrameArea& area, int x, int y) {
    return {area.x + x, area.y + y, area.width, area.height};
}

// What both presenters share: the change tracking, the placement and the black through the port.
class Presenter {
  public:
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Shows what changed since the frame presented last; placed anew when all of it changed.
    void present(const Framebuffer& frame);
    // The frame presented last again, placed anew, with the black around it: after an expose, a
    // resize, a change to or from fullscreen. Nothing before the first frame.
    void repaint();

  protected:
    explicit Presenter(PortWindow& window) : window_(window) {}
    ~Presenter() = default;

    // Draws `area` of the frame and shows it; `anew`: the whole frame, and black around it.
    virtual void paint(const Framebuffer& frame, FrameArea area, bool anew) = 0;
    // Where all of the frame is drawn, the window's size, and the picture placed anew in it
    // (`anew` set where it moved); else nothing is asked, since asking may cost a round trip.
    WindowSize placeFor(const FrameArea& area, bool& anew);
    const FramePlacement& placement() const { return placement_; }
    // Black through the port over what of `window` lies outside `inner`.
    void blackAround(const FrameArea& window, const FrameArea& inner);

    PortWindow& window_;
    FrameScaler scaler_;

  private:
    // On the heap: a port's backend may be a static object.
    std::unique_ptr<FrameChanges> changes_ = std::make_unique<FrameChanges>();
    bool presented_ = false;
    FramePlacement placement_{1, 0, 0};
};
