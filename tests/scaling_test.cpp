#include "display/platform/scaling.h"

#include <gtest/gtest.h>

TEST(Scaling, LargestWholeScaleThatFitsCentred) {
    struct Caso {
        int width, height;
        FramePlacement expected;
    };
    for (const Caso c : {
             Caso{640, 480, {1, 0, 0}},
             Caso{1279, 959, {1, 319, 239}}, // one short of scale 2 either way
             Caso{1280, 960, {2, 0, 0}},
             Caso{1280, 1024, {2, 0, 32}},    // the height leaves room, the width does not
             Caso{3000, 960, {2, 860, 0}},    // and the other way round
             Caso{3840, 2160, {4, 640, 120}}, // 4K
             Caso{2560, 1600, {3, 320, 80}},
             Caso{641, 481, {1, 0, 0}},     // odd leftovers round towards the top left
             Caso{600, 400, {1, -20, -40}}, // smaller than the frame: still scale 1
         }) {
        const FramePlacement p = placeFrame(c.width, c.height);
        EXPECT_EQ(p.scale, c.expected.scale) << c.width << "x" << c.height;
        EXPECT_EQ(p.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_EQ(p.y, c.expected.y) << c.width << "x" << c.height;
    }
}
