/*
 * Finds what changed in the frame, decides when the picture is placed anew, and blackens the
 * window around it. present and repaint both end in the derived class's paint, which must call
 * placeFor before it reads placement().
 */
#include "display/ports/common/presenter.h"

std::array<FrameArea, 4> around(const FrameArea& outer, const FrameArea& inner) {
    const int innerRight = inner.x + inner.width;
    const int innerBottom = inner.y + inner.height;
    // An 800 x 600 picture at x 100 in a 1000 x 600 window gives two empty bands and two 100 wide.
    return {{
        {outer.x, outer.y, outer.width, inner.y - outer.y},
        {outer.x, innerBottom, outer.width, outer.y + outer.height - innerBottom},
        {outer.x, inner.y, inner.x - outer.x, inner.height},
        {innerRight, inner.y, outer.x + outer.width - innerRight, inner.height},
    }};
}

void Presenter::present(const Framebuffer& frame) {
    const FrameArea area = changes_->update(frame);
    if (area.empty()) {
        return;
    }
    const bool first = !presented_;
    presented_ = true;
    paint(frame, first ? wholeFrame : area, first);
}

void Presenter::repaint() {
    if (presented_) {
        paint(changes_->shown(), wholeFrame, true);
    }
}

WindowSize Presenter::placeFor(const FrameArea& area, bool& anew) {
    if (area.width != Framebuffer::width || area.height != Framebuffer::height) {
        // Callers use the size only when anew, so zeros do here.
        return {};
    }
    const WindowSize size = window_.size();
    const FramePlacement placement = placeInWindow(size);
    // A caller's anew survives an unchanged placement, so repaint still redraws the black.
    anew = placement != placement_ || anew;
    placement_ = placement;
    return size;
}

void Presenter::blackAround(const FrameArea& window, const FrameArea& inner) {
    for (const FrameArea& band : around(window, inner)) {
        if (!band.empty()) {
            window_.fillBlack(band);
        }
    }
}
