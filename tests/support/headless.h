// A fixture that opens the graphics layer on the headless backend, and pixel helpers.
#pragma once

#include "display/framebuffer.h"
#include "display/graphics.h"
#include "display/headless_backend.h"

#include <gtest/gtest.h>

#include <cstdint>

class HeadlessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        useBackend(&backend);
        int driver = DETECT;
        int mode = 0;
        initgraph(&driver, &mode, TARPOLINO_FONT_DIR);
        ASSERT_EQ(graphresult(), grOk);
    }
    void TearDown() override { useBackend(nullptr); }

    static std::uint8_t px(int x, int y) { return framebuffer().at(x, y); }

    // Number of pixels of `colour` inside the inclusive box.
    static int count(int x0, int y0, int x1, int y1, std::uint8_t colour) {
        int n = 0;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                n += px(x, y) == colour ? 1 : 0;
            }
        }
        return n;
    }
    static int area(int x0, int y0, int x1, int y1) { return (x1 - x0 + 1) * (y1 - y0 + 1); }

    // Every pixel inside the inclusive box has `colour`.
    static bool filled(int x0, int y0, int x1, int y1, std::uint8_t colour) {
        return count(x0, y0, x1, y1, colour) == area(x0, y0, x1, y1);
    }

    HeadlessBackend backend;
};
