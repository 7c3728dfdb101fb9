#include "display/ports/common/scaling.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
struct Atteso {
    int scale, x, y, width, height;
    bool sharp;
};

void expectPlacement(int width, int height, const Atteso& expected) {
    const FramePlacement p = placeFrame(width, height);
    const Atteso got{p.scale, p.x, p.y, p.width, p.height, p.sharp};
    EXPECT_EQ(got.scale, expected.scale) << width << "x" << height;
    EXPECT_EQ(got.x, expected.x) << width << "x" << height;
    EXPECT_EQ(got.y, expected.y) << width << "x" << height;
    EXPECT_EQ(got.width, expected.width) << width << "x" << height;
    EXPECT_EQ(got.height, expected.height) << width << "x" << height;
    EXPECT_EQ(got.sharp, expected.sharp) << width << "x" << height;
}
} // namespace

TEST(Scaling, WholeFactorsThatFillTheAreaCentred) {
    struct Caso {
        int width, height;
        Atteso expected;
    };
    for (const Caso& c : {
             Caso{640, 480, {1, 0, 0, 640, 480, false}},
             Caso{1280, 960, {2, 0, 0, 1280, 960, false}},
             Caso{1280, 1024, {2, 0, 32, 1280, 960, false}},     // the width limits
             Caso{3000, 960, {2, 860, 0, 1280, 960, false}},     // the height limits
             Caso{1920, 1080, {2, 320, 60, 1280, 960, false}},   // 89% of the height
             Caso{2560, 1440, {3, 320, 0, 1920, 1440, false}},   // fullscreen, no title bar
             Caso{1280, 960 + 30, {2, 0, 15, 1280, 960, false}}, // opened window maximised
             Caso{3840, 2160, {4, 640, 120, 2560, 1920, false}},
             Caso{2560, 1600, {3, 320, 80, 1920, 1440, false}},
             Caso{641, 481, {1, 0, 0, 640, 480, false}}, // odd leftovers round towards the top left
         }) {
        expectPlacement(c.width, c.height, c.expected);
    }
}

TEST(Scaling, SharpWhereWholeFactorsLeaveThePictureSmall) {
    struct Caso {
        int width, height;
        Atteso expected;
    };
    for (const Caso& c : {
             // Laptops fullscreen: scale 1 would fill 62% and 53% of the height.
             Caso{1366, 768, {2, 171, 0, 1024, 768, true}},
             Caso{1600, 900, {2, 200, 0, 1200, 900, true}},
             // 2560 x 1440 maximised below a 30-pixel title bar: scale 2 fills 68%.
             Caso{2560, 1440 - 30, {3, 340, 0, 1880, 1410, true}},
             Caso{2880, 1800, {4, 240, 0, 2400, 1800, true}},
             Caso{1279, 959, {2, 0, 0, 1279, 959, true}}, // one short of scale 2 either way
             // Smaller than the frame: filtered down, never cut off.
             Caso{640, 400, {1, 53, 0, 533, 400, true}},
             Caso{320, 240, {1, 0, 0, 320, 240, true}},
             Caso{600, 400, {1, 33, 0, 533, 400, true}},
             // A 390 x 844 phone at ratio 3: the width limits, 877.5 rows round up.
             Caso{1170, 2532, {2, 0, 827, 1170, 878, true}},
         }) {
        expectPlacement(c.width, c.height, c.expected);
    }
}

TEST(Scaling, EightyFivePercentOfTheLimitingSide) {
    // 480 / 564 is 85.1%, 480 / 565 is 84.96%; 640 / 752 and 640 / 753 the same way across.
    expectPlacement(2000, 564, {1, 680, 42, 640, 480, false});
    expectPlacement(2000, 565, {2, 623, 0, 753, 565, true});
    expectPlacement(752, 2000, {1, 56, 760, 640, 480, false});
    expectPlacement(753, 2000, {2, 0, 717, 753, 565, true});
    // At scale 2: 960 / 1129 is 85.03%, 960 / 1130 is 84.96%.
    expectPlacement(3000, 1129, {2, 860, 84, 1280, 960, false});
    expectPlacement(3000, 1130, {3, 746, 0, 1507, 1130, true});
}

TEST(Scaling, EveryPictureFitsAtFourThirdsAndFillsWhatItMust) {
    for (int w = 1; w < 4000; w += 7) {
        for (int h = 1; h < 3000; h += 13) {
            const FramePlacement p = placeFrame(w, h);
            ASSERT_GE(p.x, 0) << w << "x" << h;
            ASSERT_GE(p.y, 0) << w << "x" << h;
            ASSERT_LE(p.width, w) << w << "x" << h;
            ASSERT_LE(p.height, h) << w << "x" << h;
            ASSERT_LE(w - p.width - 2 * p.x, 1) << w << "x" << h;
            ASSERT_LE(h - p.height - 2 * p.y, 1) << w << "x" << h;
            // 4:3 to within the rounding of one side.
            ASSERT_LE(std::abs(p.width * 3 - p.height * 4), 3) << w << "x" << h;
            if (p.sharp) {
                ASSERT_TRUE(p.width == w || p.height == h) << w << "x" << h;
                // Between the whole factor below and the prescale factor.
                ASSERT_LT(p.width, Framebuffer::width * p.scale) << w << "x" << h;
                ASSERT_GE(p.width, Framebuffer::width * (p.scale - 1)) << w << "x" << h;
            } else {
                ASSERT_EQ(p.width, Framebuffer::width * p.scale) << w << "x" << h;
            }
        }
    }
}

TEST(Scaling, WindowsOpenAtTheLargestWholePictureThatFitsWithTheirFrame) {
    struct Caso {
        WindowSize usable, frame, expected;
    };
    for (const Caso& c : {
             // 2560 x 1440 with a 30-pixel title bar: scale 3 would put the bottom rows off-screen.
             Caso{{2560, 1440}, {0, 30}, {1280, 960}},
             Caso{{2560, 1440 - 40}, {16, 39}, {1280, 960}}, // a taskbar, a Windows frame
             Caso{{1920, 990}, {0, 30}, {1280, 960}},
             Caso{{1920, 975}, {0, 30}, {640, 480}},
             Caso{{1366, 768 - 28}, {2, 30}, {640, 480}},
             Caso{{3840, 2160}, {0, 0}, {2560, 1920}},
             // Not even scale 1: all the usable area, where the picture is fitted to it.
             Caso{{640, 400}, {0, 30}, {640, 370}},
             Caso{{320, 240}, {4, 24}, {316, 216}},
             Caso{{640, 509}, {0, 30}, {640, 479}},
         }) {
        const WindowSize got = openingSize(c.usable, c.frame);
        EXPECT_EQ(got.width, c.expected.width) << c.usable.width << "x" << c.usable.height;
        EXPECT_EQ(got.height, c.expected.height) << c.usable.width << "x" << c.usable.height;
    }
}

// A window is placed as placeFrame places its area, up to the largest screen's size a side,
// beyond which the picture stays placed as in that much of the window, centred.
TEST(Scaling, WindowsBeyondTheLargestScreenKeepThePictureAtThatSize) {
    struct Caso {
        WindowSize window;
        FrameArea area;
    };
    constexpr int largest = largestWindowSide;
    for (const Caso& c : {
             Caso{{1280, 1024}, {0, 0, 1280, 1024}},
             Caso{{largest, largest}, {0, 0, largest, largest}},
             Caso{{largest + 1, 700}, {0, 0, largest, 700}},
             Caso{{32767, 32767}, {12287, 12287, largest, largest}},
             Caso{{900, 32767}, {0, 12287, 900, largest}},
             Caso{{-5, 0}, {0, 0, 0, 0}},
         }) {
        const WindowSize& w = c.window;
        EXPECT_EQ(windowArea(w), c.area) << w.width << "x" << w.height;
        FramePlacement expected = placeFrame(c.area.width, c.area.height);
        expected.x += c.area.x;
        expected.y += c.area.y;
        EXPECT_EQ(placeInWindow(w), expected) << w.width << "x" << w.height;
    }
}
