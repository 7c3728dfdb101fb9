/*
 * Converts a frame's changed pixels to 32-bit colours in a frame-sized buffer, then hands the
 * window either that buffer to enlarge or a picture already scaled. The placement is settled
 * first, since both routes depend on it. The frame buffer is updated on either route, so it stays
 * whole.
 */
#include "display/ports/common/handed_pixels_presenter.h"

#include <algorithm>

// framePixels_ points into frame_, which must therefore be initialised first and never resized.
HandedPixelsPresenter::HandedPixelsPresenter(PortWindow& window, const PixelFormat& format)
    : Presenter(window), format_(format), palette_(paletteIn(format)),
      frame_(static_cast<std::size_t>(Framebuffer::width) * Framebuffer::height, palette_[0]),
      framePixels_{frame_.data(), Framebuffer::width * 4, Framebuffer::width, Framebuffer::height,
                   format} {}

void HandedPixelsPresenter::paint(const Framebuffer& frame, FrameArea area, bool anew) {
    const WindowSize size = placeFor(area, anew);
    for (int y = area.y; y < area.y + area.height; ++y) {
        const auto row = static_cast<std::size_t>(y) * Framebuffer::width;
        std::transform(&frame.pixels[row + area.x], &frame.pixels[row + area.x + area.width],
                       &frame_[row + area.x],
                       [this](std::uint8_t c) { return palette_[c & 0x0F]; });
    }
    const FramePlacement& p = placement();
    if (!p.sharp) {
        // At scale 2 with the picture at x 10, a change at x 100, 8 wide, lands at x 210, 16 wide.
        window_.show(framePixels_, area,
                     {p.x + area.x * p.scale, p.y + area.y * p.scale, area.width * p.scale,
                      area.height * p.scale});
    } else {
        // The picture kept whole, where only what changed is drawn again.
        if (pictureWidth_ != p.width || pictureHeight_ != p.height) {
            // A resized picture starts out zeroed, so all of it is drawn again.
            picture_.assign(static_cast<std::size_t>(p.width) * p.height, 0);
            pictureWidth_ = p.width;
            pictureHeight_ = p.height;
            area = wholeFrame;
        }
        const PixelBuffer picture{picture_.data(), p.width * 4, p.width, p.height, format_};
        const FrameArea drawn =
            scaler_.draw(frame, area, {p.scale, 0, 0, p.width, p.height, true}, picture);
        if (!drawn.empty()) {
            window_.show(picture, drawn, moved(drawn, p.x, p.y));
        }
    }
    if (anew) {
        blackAround({0, 0, size.width, size.height}, {p.x, p.y, p.width, p.height});
    }
}
