/*
 * Sets the colour and draws lines and boxes in it, through drawingSurface() so the next wait shows
 * them.
 */
#include "display/bgi/graphics.h"
#include "display/bgi/layer.h"
#include "display/bgi/raster.h"

void setcolor(int colour) {
    // Only the low four bits count: 17 gives 1.
    layer().colour = static_cast<std::uint8_t>(colour & 15);
}

int getcolor() {
    return layer().colour;
}

void line(int x1, int y1, int x2, int y2) {
    plotLine(drawingSurface(), x1, y1, x2, y2, layer().colour);
}

void rectangle(int left, int top, int right, int bottom) {
    Framebuffer& fb = drawingSurface();
    const std::uint8_t c = layer().colour;
    // Corners are drawn twice, harmlessly, in one colour.
    plotLine(fb, left, top, right, top, c);
    plotLine(fb, right, top, right, bottom, c);
    plotLine(fb, right, bottom, left, bottom, c);
    plotLine(fb, left, bottom, left, top, c);
}
