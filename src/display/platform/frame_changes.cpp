/*
 * Finds the smallest rectangle holding every pixel that differs from the frame kept at the
 * previous update, then keeps the new pixels for the next comparison. Until a first frame is kept,
 * the whole frame counts as changed.
 */
#include "display/platform/frame_changes.h"

#include <algorithm>
#include <cstring>

namespace {
std::size_t rowStart(int y) {
    return static_cast<std::size_t>(y) * Framebuffer::width;
}
} // namespace

FrameArea FrameChanges::update(const Framebuffer& frame) {
    FrameArea area{0, 0, Framebuffer::width, Framebuffer::height};
    if (known_) {
        int top = Framebuffer::height;
        int bottom = -1;
        int left = Framebuffer::width;
        int right = -1;
        for (int y = 0; y < Framebuffer::height; ++y) {
            const std::uint8_t* now = &frame.pixels[rowStart(y)];
            const std::uint8_t* before = &shown_.pixels[rowStart(y)];
            if (std::memcmp(now, before, Framebuffer::width) == 0) {
                continue;
            }
            top = std::min(top, y);
            bottom = y;
            int first = 0;
            // memcmp has found a difference in this row, so both scans stop within it without a
            // bounds check.
            while (now[first] == before[first]) {
                ++first;
            }
            int last = Framebuffer::width - 1;
            while (now[last] == before[last]) {
                --last;
            }
            left = std::min(left, first);
            right = std::max(right, last);
        }
        // Changes in columns 10 to 14 give a width of 14 - 10 + 1 = 5; bottom is still -1 when no
        // row differed.
        area = bottom < 0 ? FrameArea{} : FrameArea{left, top, right - left + 1, bottom - top + 1};
    }
    if (!area.empty()) {
        // Whole rows are copied, though the area may be narrower: their other pixels are equal
        // already.
        std::copy_n(&frame.pixels[rowStart(area.y)], rowStart(area.height),
                    &shown_.pixels[rowStart(area.y)]);
        known_ = true;
    }
    return area;
}
