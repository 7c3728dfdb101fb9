/*
 * Brings a window up to date with a frame, drawing as little as the change allows. Both present
 * and repaint go through paint, which calls the painter picked by the constructor: one scales into
 * pixels the port keeps, the other keeps the frame and any sharp picture itself and hands them to
 * the port. Both painters find the placement again when the whole frame is drawn, and reuse the
 * stored one for smaller areas. The flag anew travels along with the area and means that the black
 * around the picture is due as well; whenever it is set, the area is the whole frame.
 */
#include "display/ports/common/presenter.h"

#include <algorithm>
#include <array>

namespace {

// The size alone is enough: an area of the frame's full size can only start at its corner.
bool wholeOf(const FrameArea& area) {
    return area.width == Framebuffer::width && area.height == Framebuffer::height;
}

FrameArea moved(const FrameArea& area, int x, int y) {
    return {area.x + x, area.y + y, area.width, area.height};
}

// What of `outer` lies outside `inner`, as the bands above and below it and the two beside it;
// some of them empty.
std::array<FrameArea, 4> around(const FrameArea& outer, const FrameArea& inner) {
    // For a 1000 x 600 outer area and a 640 x 480 inner one at 180, 60, the bands are 1000 x 60 at
    // the top, 1000 x 60 from y 540, and 180 x 480 at x 0 and at x 820. Where the inner area
    // reaches past the outer one, a band's side comes out negative.
    const int innerRight = inner.x + inner.width;
    const int innerBottom = inner.y + inner.height;
    return {{
        {outer.x, outer.y, outer.width, inner.y - outer.y},
        {outer.x, innerBottom, outer.width, outer.y + outer.height - innerBottom},
        {outer.x, inner.y, inner.x - outer.x, inner.height},
        {innerRight, inner.y, outer.x + outer.width - innerRight, inner.height},
    }};
}

// Black over `area` of `target`, clipped to it: no colour bits, and every pixel's alpha set.
void fillBlack(const PixelBuffer& target, const FrameArea& area) {
    const int left = std::max(0, area.x);
    const int top = std::max(0, area.y);
    const int right = std::min(target.width, area.x + area.width);
    const int bottom = std::min(target.height, area.y + area.height);
    // Bands with a zero or negative side end here too, before the count is turned into an unsigned
    // number.
    if (right <= left || bottom <= top) {
        return;
    }
    const auto count = static_cast<std::size_t>(right - left);
    for (int y = top; y < bottom; ++y) {
        // The pitch is in bytes, so the row is found through a byte pointer; the products are
        // widened first so that they are not computed in int.
        auto* row = static_cast<std::uint8_t*>(target.pixels) +
                    static_cast<std::ptrdiff_t>(y) * target.pitch +
                    static_cast<std::ptrdiff_t>(left) * target.format.bytes;
        if (target.format.bytes == 4) {
            std::fill_n(reinterpret_cast<std::uint32_t*>(row), count, target.format.opaque);
        } else {
            std::fill_n(reinterpret_cast<std::uint16_t*>(row), count,
                        static_cast<std::uint16_t>(target.format.opaque));
        }
    }
}

} // namespace

Presenter::Presenter(PortWindow& window)
    : window_(window), paintIn_(&Presenter::paintWindowPixels) {}

// The members are initialised in the order they are declared: the palette first, as the frame
// starts out in colour 0, then the frame, then the buffer that points into it. That pointer holds
// only as long as frame_ is not resized. The pixels are 32-bit words with a pitch of four bytes
// each, so the format has to be a 4-byte one.
Presenter::Presenter(PortWindow& window, const PixelFormat& format)
    : window_(window), paintIn_(&Presenter::paintOwnPixels), format_(format),
      palette_(paletteIn(format)),
      frame_(static_cast<std::size_t>(Framebuffer::width) * Framebuffer::height, palette_[0]),
      framePixels_{frame_.data(), Framebuffer::width * 4, Framebuffer::width, Framebuffer::height,
                   format} {}

void Presenter::present(const Framebuffer& frame) {
    const FrameArea area = changes_->update(frame);
    if (area.empty()) {
        return;
    }
    // Read before presented_ is set, so that the first frame is painted whole, with its
    // surroundings, even if update reports a smaller area.
    const bool first = !presented_;
    presented_ = true;
    paint(frame, area, first);
}

void Presenter::repaint() {
    if (presented_) {
        paint(changes_->shown(), wholeFrame, true);
    }
}

void Presenter::paint(const Framebuffer& frame, FrameArea area, bool anew) {
    if (anew) {
        area = wholeFrame;
    }
    (this->*paintIn_)(frame, area, anew);
}

bool Presenter::place(const WindowSize& size) {
    const FramePlacement placement = placeInWindow(size);
    // Compared before the old placement is overwritten; the caller uses the answer to decide
    // whether the black must be drawn again.
    const bool moved = placement != placement_;
    placement_ = placement;
    return moved;
}

void Presenter::paintWindowPixels(const Framebuffer& frame, FrameArea area, bool anew) {
    const WindowPixels* pixels = window_.pixels();
    if (pixels == nullptr) {
        return;
    }
    const PixelBuffer& buffer = pixels->buffer;
    // Pixels made anew, for a new window size, hold nothing of the frame yet.
    if (buffer.pixels != painted_.pixels || buffer.width != painted_.width ||
        buffer.height != painted_.height || pixels->x != painted_.x || pixels->y != painted_.y) {
        // A small change widens to the whole frame here, which also makes the size be asked for
        // below; surround needs it whenever anew is set.
        area = wholeFrame;
        anew = true;
        painted_ = {buffer.pixels, buffer.width, buffer.height, pixels->x, pixels->y};
    }
    // The window's size is asked for only where the picture may move: it may cost a round trip.
    WindowSize size{};
    if (wholeOf(area)) {
        size = window_.size();
        // place comes first in the condition: the other way round, a set anew would skip it and
        // leave the old placement in use.
        anew = place(size) || anew;
    }
    const FrameArea inWindow{pixels->x, pixels->y, buffer.width, buffer.height};
    if (anew) {
        surround({0, 0, size.width, size.height},
                 {placement_.x, placement_.y, placement_.width, placement_.height}, pixels);
    }
    // The placement is in window coordinates and the scaler works in the buffer's: a picture at x
    // 1000, with the buffer starting at x 904, is drawn at x 96. The way back is added when the
    // result is shown.
    FramePlacement inBuffer = placement_;
    inBuffer.x -= pixels->x;
    inBuffer.y -= pixels->y;
    const FrameArea drawn = scaler_.draw(frame, area, inBuffer, buffer);
    if (anew) {
        // The whole buffer is shown, not just the drawn part, since the black bands in it were
        // filled again too.
        window_.show(buffer, {0, 0, buffer.width, buffer.height}, inWindow);
    } else if (!drawn.empty()) {
        // The black around an unmoved picture is already in the window.
        window_.show(buffer, drawn, moved(drawn, pixels->x, pixels->y));
    }
}

void Presenter::paintOwnPixels(const Framebuffer& frame, FrameArea area, bool anew) {
    WindowSize size{};
    if (wholeOf(area)) {
        size = window_.size();
        anew = place(size) || anew;
    }
    // Done for a sharp picture as well, although that is scaled from the indices: framePixels
    // hands these pixels out. The mask keeps the index within the 16 colours.
    for (int y = area.y; y < area.y + area.height; ++y) {
        const auto row = static_cast<std::size_t>(y) * Framebuffer::width;
        std::transform(&frame.pixels[row + area.x], &frame.pixels[row + area.x + area.width],
                       &frame_[row + area.x],
                       [this](std::uint8_t c) { return palette_[c & 0x0F]; });
    }
    const FramePlacement& p = placement_;
    if (!p.sharp) {
        // At factor 2, an 8 x 16 area at 10, 20 of the frame goes to a 16 x 32 block at 20, 40
        // from the picture's corner.
        window_.show(framePixels_, area,
                     {p.x + area.x * p.scale, p.y + area.y * p.scale, area.width * p.scale,
                      area.height * p.scale});
    } else {
        // The picture kept whole, where only what changed is drawn again.
        if (pictureWidth_ != p.width || pictureHeight_ != p.height) {
            // The old contents are of no use at another size, so all of the picture is drawn
            // again. A picture that merely moves within the window keeps its pixels.
            picture_.assign(static_cast<std::size_t>(p.width) * p.height, 0);
            pictureWidth_ = p.width;
            pictureHeight_ = p.height;
            area = wholeFrame;
        }
        const PixelBuffer picture{picture_.data(), p.width * 4, p.width, p.height, *format_};
        const FrameArea drawn =
            scaler_.draw(frame, area, {p.scale, 0, 0, p.width, p.height, true}, picture);
        if (!drawn.empty()) {
            window_.show(picture, drawn, moved(drawn, p.x, p.y));
        }
    }
    if (anew) {
        surround({0, 0, size.width, size.height}, {p.x, p.y, p.width, p.height}, nullptr);
    }
}

void Presenter::surround(const FrameArea& window, const FrameArea& picture,
                         const WindowPixels* pixels) {
    // Black is laid in two steps when the port keeps pixels: first inside the buffer around the
    // picture, then, through the port, in the window around the buffer. Without such pixels, the
    // picture itself is what the port's black goes around.
    FrameArea kept{};
    if (pixels != nullptr) {
        const PixelBuffer& buffer = pixels->buffer;
        for (const FrameArea& band :
             around({0, 0, buffer.width, buffer.height}, moved(picture, -pixels->x, -pixels->y))) {
            fillBlack(buffer, band);
        }
        kept = {pixels->x, pixels->y, buffer.width, buffer.height};
    }
    for (const FrameArea& band : around(window, kept.empty() ? picture : kept)) {
        if (!band.empty()) {
            window_.fillBlack(band);
        }
    }
}
