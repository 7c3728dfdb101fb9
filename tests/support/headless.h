// A fixture that opens the graphics layer on the headless backend, and pixel helpers.
#pragma once

#include "display/bitmap_font.h"
#include "display/framebuffer.h"
#include "display/graphics.h"
#include "display/headless_backend.h"

#include <gtest/gtest.h>

#include <cstdint>

// The text exactly as font 0 at size 1 draws it in `colour`, with no other colour in its cells.
// With `wholeCells` false only the glyph pixels are checked, for cells partly covered by later
// drawing that may share the colour.
inline bool font0TextAt(const Framebuffer& f, int x, int y, const char* text, std::uint8_t colour,
                        bool wholeCells = true) {
    for (int i = 0; text[i] != '\0'; ++i) {
        for (int r = 0; r < 8; ++r) {
            const std::uint8_t bits = bitmapGlyphRow(static_cast<unsigned char>(text[i]), r);
            for (int k = 0; k < 8; ++k) {
                const bool ink = (bits & (0x80 >> k)) != 0;
                if ((ink || wholeCells) && (f.at(x + 8 * i + k, y + r) == colour) != ink) {
                    return false;
                }
            }
        }
    }
    return true;
}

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

    // The whole screen in one colour; leaves that colour current.
    static void paint(std::uint8_t colour) {
        setcolor(colour);
        for (int y = 0; y < Framebuffer::height; ++y) {
            line(0, y, Framebuffer::width, y);
        }
    }

    // Number of pixels that differ from `before` inside the inclusive box.
    static int changed(const Framebuffer& before, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                n += px(x, y) != before.at(x, y) ? 1 : 0;
            }
        }
        return n;
    }

    // The current colour and text style are the ones given.
    static ::testing::AssertionResult style(int colour, int font, int size) {
        textsettingstype t{};
        gettextsettings(&t);
        if (getcolor() == colour && t.font == font && t.charsize == size) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "colour " << getcolor() << ", font " << t.font << " at size " << t.charsize;
    }

    HeadlessBackend backend;
};
