/*
 * Draws frames straight into the port's kept pixels, then has the window show the rectangle that
 * changed, or the whole buffer when the picture is placed anew. Whether the buffer is still the
 * one last drawn into is checked before the placement, because placeFor measures the window only
 * for a whole-frame area. Window coordinates are then shifted by the buffer's origin, since the
 * buffer need not start at the window's corner.
 */
#include "display/ports/common/kept_pixels_presenter.h"

#include <algorithm>

namespace {

// Black over `area` of `target`, clipped to it: no colour bits, and every pixel's alpha set.
void fillBlack(const PixelBuffer& target, const FrameArea& area) {
    const int left = std::max(0, area.x);
    const int top = std::max(0, area.y);
    const int right = std::min(target.width, area.x + area.width);
    const int bottom = std::min(target.height, area.y + area.height);
    // Bands from around can have no width or height, or a negative one, and end here.
    if (right <= left || bottom <= top) {
        return;
    }
    const auto count = static_cast<std::size_t>(right - left);
    for (int y = top; y < bottom; ++y) {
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

void KeptPixelsPresenter::paint(const Framebuffer& frame, FrameArea area, bool anew) {
    const WindowPixels* pixels = keptWindow_.pixels();
    if (pixels == nullptr) {
        return;
    }
    const PixelBuffer& buffer = pixels->buffer;
    // Pixels made anew, for a new window size, hold nothing of the frame yet.
    if (buffer.pixels != painted_.pixels || buffer.width != painted_.width ||
        buffer.height != painted_.height || pixels->x != painted_.x || pixels->y != painted_.y) {
        area = wholeFrame;
        anew = true;
        painted_ = {buffer.pixels, buffer.width, buffer.height, pixels->x, pixels->y};
    }
    const WindowSize size = placeFor(area, anew);
    const FramePlacement& p = placement();
    const FrameArea inWindow{pixels->x, pixels->y, buffer.width, buffer.height};
    if (anew) {
        // Bands inside the buffer reach the window only with the show of the whole buffer below.
        surround({0, 0, size.width, size.height}, {p.x, p.y, p.width, p.height}, *pixels);
    }
    // A picture at window x 100, with the buffer at window x 40, starts at buffer x 60.
    FramePlacement inBuffer = p;
    inBuffer.x -= pixels->x;
    inBuffer.y -= pixels->y;
    const FrameArea drawn = scaler_.draw(frame, area, inBuffer, buffer);
    if (anew) {
        window_.show(buffer, {0, 0, buffer.width, buffer.height}, inWindow);
    } else if (!drawn.empty()) {
        // The black around an unmoved picture is already in the window.
        window_.show(buffer, drawn, moved(drawn, pixels->x, pixels->y));
    }
}

void KeptPixelsPresenter::surround(const FrameArea& window, const FrameArea& picture,
                                   const WindowPixels& pixels) {
    const PixelBuffer& buffer = pixels.buffer;
    for (const FrameArea& band :
         around({0, 0, buffer.width, buffer.height}, moved(picture, -pixels.x, -pixels.y))) {
        fillBlack(buffer, band);
    }
    const FrameArea kept{pixels.x, pixels.y, buffer.width, buffer.height};
    // The port blackens only outside the buffer, so it never covers kept pixels; an empty buffer
    // keeps none, and the bands then lie around the picture itself.
    blackAround(window, kept.empty() ? picture : kept);
}
