#include "display/ports/common/frame_changes.h"

#include <gtest/gtest.h>

namespace {
void expectArea(const FrameArea& a, int x, int y, int width, int height) {
    EXPECT_EQ(a.x, x);
    EXPECT_EQ(a.y, y);
    EXPECT_EQ(a.width, width);
    EXPECT_EQ(a.height, height);
}

void set(Framebuffer& f, int x, int y, std::uint8_t colour) {
    f.pixels[y * Framebuffer::width + x] = colour;
}
} // namespace

TEST(FrameChanges, FirstTheWholeFrameThenOnlyWhatDiffers) {
    FrameChanges changes;
    Framebuffer f;
    expectArea(changes.update(f), 0, 0, Framebuffer::width, Framebuffer::height);
    EXPECT_TRUE(changes.update(f).empty()) << "nothing changed";

    set(f, 639, 479, 14);
    expectArea(changes.update(f), 639, 479, 1, 1);

    // Pixels on different rows and columns: the box around them all, each corner included.
    set(f, 100, 40, 3);
    set(f, 20, 300, 3);
    set(f, 250, 200, 5);
    expectArea(changes.update(f), 20, 40, 231, 261);

    // Drawn again in the colours they already have: no change.
    set(f, 100, 40, 3);
    EXPECT_TRUE(changes.update(f).empty());

    // Erased: a change again, and what is remembered is the erased frame.
    set(f, 20, 300, 0);
    expectArea(changes.update(f), 20, 300, 1, 1);
    EXPECT_EQ(changes.shown().pixels, f.pixels);
}

// Row 0 and the last row, first and last column: the scan's edges.
TEST(FrameChanges, ChangesAtTheFramesEdges) {
    FrameChanges changes;
    Framebuffer f;
    changes.update(f);
    set(f, 0, 0, 1);
    set(f, 639, 0, 1);
    expectArea(changes.update(f), 0, 0, 640, 1);
    set(f, 0, 479, 1);
    expectArea(changes.update(f), 0, 479, 1, 1);
    EXPECT_EQ(changes.shown().pixels, f.pixels);
}

// Rows are compared in groups of eight pixels: the box's sides found within a group, across the
// border of two, and where first and last pixel share one.
TEST(FrameChanges, SidesWithinAndAcrossGroupsOfEight) {
    const struct { int left, right; } cases[] = {{9, 14}, {7, 8}, {15, 16}, {3, 3}, {1, 630}};
    for (const auto& c : cases) {
        FrameChanges changes;
        Framebuffer f;
        changes.update(f);
        set(f, c.left, 10, 2);
        set(f, c.right, 11, 2);
        expectArea(changes.update(f), c.left, 10, c.right - c.left + 1, 2);
    }
}
