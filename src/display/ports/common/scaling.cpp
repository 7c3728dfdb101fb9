/*
 * Works out sizes and positions in integer device pixels, without keeping any state. A window's
 * size is first cut down to a bounded, centred area, the frame is placed in that area, and the
 * area's own offset is added to get window coordinates. The choice between a whole factor and a
 * sharp picture is made in placeFrame alone; openingSize considers whole factors only.
 */
#include "display/ports/common/scaling.h"

#include <algorithm>

namespace {
// A picture filling less of the limiting side than this looks lost in the area.
constexpr int fillNumerator = 17;
constexpr int fillDenominator = 20;
} // namespace

FramePlacement placeFrame(int areaWidth, int areaHeight) {
    const int w = std::max(0, areaWidth);
    const int h = std::max(0, areaHeight);
    const int whole = std::min(w / Framebuffer::width, h / Framebuffer::height);
    // The height limits when the area is wider than 4:3.
    const bool heightLimits = static_cast<long long>(w) * Framebuffer::height >=
                              static_cast<long long>(h) * Framebuffer::width;
    const int side = heightLimits ? h : w;
    const int filled = whole * (heightLimits ? Framebuffer::height : Framebuffer::width);
    // Multiplied out to stay in integers. In 1920 x 1080, factor 2 fills 960 of 1080 lines: 19200
    // is at least 18360, so the picture is placed at 320, 60. In 1366 x 768, factor 1 gives 9600
    // against 13056, so a sharp picture of 1024 x 768 is used.
    if (whole >= 1 && filled * fillDenominator >= side * fillNumerator) {
        return {whole, (w - Framebuffer::width * whole) / 2, (h - Framebuffer::height * whole) / 2};
    }
    // The other side rounded to the nearest pixel, which still fits.
    const int width = heightLimits ? (h * 2 * Framebuffer::width + Framebuffer::height) /
                                         (2 * Framebuffer::height)
                                   : w;
    const int height = heightLimits ? h
                                    : (w * 2 * Framebuffer::height + Framebuffer::width) /
                                          (2 * Framebuffer::width);
    // One factor more than fits, so that the filter scales down and never up. An empty area ends
    // here as well, with a picture of no size.
    return {whole + 1, (w - width) / 2, (h - height) / 2, width, height, true};
}

WindowSize openingSize(WindowSize usable, WindowSize frame) {
    const WindowSize client{usable.width - frame.width, usable.height - frame.height};
    const int whole =
        std::min(client.width / Framebuffer::width, client.height / Framebuffer::height);
    // A usable area of 1920 x 1040 with a frame of 16 x 39 leaves 1904 x 1001, so the window opens
    // at 1280 x 960. Where no whole picture fits, each side is still at least 1.
    if (whole < 1) {
        return {std::max(1, client.width), std::max(1, client.height)};
    }
    return {Framebuffer::width * whole, Framebuffer::height * whole};
}

FrameArea windowArea(WindowSize size) {
    const int width = std::clamp(size.width, 0, largestWindowSide);
    const int height = std::clamp(size.height, 0, largestWindowSide);
    // A 10000 pixel side gives 8192 starting at 904; a negative side counts as 0.
    return {(std::max(0, size.width) - width) / 2, (std::max(0, size.height) - height) / 2, width,
            height};
}

FramePlacement placeInWindow(WindowSize size) {
    const FrameArea area = windowArea(size);
    FramePlacement p = placeFrame(area.width, area.height);
    p.x += area.x;
    p.y += area.y;
    return p;
}
