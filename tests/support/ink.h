// The box around the ink (every pixel not black) on a surface.
#pragma once

#include "display/bgi/framebuffer.h"

#include <algorithm>

// The edges are inclusive, and start inverted so that the first ink pixel sets all four: a single
// pixel at (5, 9) gives left and right 5, top and bottom 9.
struct InkBox {
    int left = Framebuffer::width;
    int top = Framebuffer::height;
    int right = -1;
    int bottom = -1;
    // Only ink moves right off -1.
    bool empty() const { return right < 0; }
};

inline InkBox inkOf(const Framebuffer& fb) {
    InkBox box;
    for (int y = 0; y < Framebuffer::height; ++y) {
        for (int x = 0; x < Framebuffer::width; ++x) {
            if (fb.at(x, y) != 0) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    return box;
}
