#include "display/bgi/raster.h"

#include <algorithm>
#include <cstdlib>

void plot(Framebuffer& fb, int x, int y, std::uint8_t colour) {
    if (x >= 0 && x < Framebuffer::width && y >= 0 && y < Framebuffer::height) {
        fb.pixels[y * Framebuffer::width + x] = colour;
    }
}

void plotLine(Framebuffer& fb, int x1, int y1, int x2, int y2, std::uint8_t colour) {
    // A line wholly beyond one edge sets nothing; skip walking it.
    if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) ||
        (x1 >= Framebuffer::width && x2 >= Framebuffer::width) ||
        (y1 >= Framebuffer::height && y2 >= Framebuffer::height)) {
        return;
    }
    // Rows are most of what the screens draw, their bands and clears filled row by row; one
    // inside the screen, as it is by now, is a run of pixels.
    if (y1 == y2) {
        const int from = std::max(std::min(x1, x2), 0);
        const int to = std::min(std::max(x1, x2), Framebuffer::width - 1);
        std::fill_n(fb.pixels.begin() + y1 * Framebuffer::width + from, to - from + 1, colour);
        return;
    }
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(fb, x1, y1, colour);
        if (x1 == x2 && y1 == y2) {
            return;
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}
