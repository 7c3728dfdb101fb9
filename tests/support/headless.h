// A fixture that opens the graphics layer on the headless backend, and pixel helpers.
#pragma once

#include "bitmap_text.h"
#include "display/bgi/framebuffer.h"
#include "display/bgi/graphics.h"
#include "display/caratteri.h"
#include "display/ports/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

class HeadlessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        useBackend(&backend);
        int driver = DETECT;
        int mode = 0;
        initgraph(&driver, &mode, TARPOLINO_FONT_DIR);
        ASSERT_EQ(graphresult(), grOk);
        impostaCaratteri();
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

    // Keeps a copy of every frame presented from now on, in order, in `frames`.
    void recordFrames() {
        backend.onPresent = [this](const Framebuffer& f) { frames.push_back(f); };
    }

    // The free check, which the member below would otherwise hide in the tests.
    static bool showsBitmapText(const Framebuffer& frame, int x, int y, int size, const char* text,
                                std::uint8_t colour, bool wholeCells = true) {
        return ::showsBitmapText(frame, x, y, size, text, colour, wholeCells);
    }
    static bool showsBitmapText(int x, int y, int size, const char* text, std::uint8_t colour,
                                bool wholeCells = true) {
        return ::showsBitmapText(framebuffer(), x, y, size, text, colour, wholeCells);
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

    // The frame that `draw` makes on a black screen: a reference for stroked text. The screen is
    // black again afterwards, with the colour and text style as before.
    template <class Draw> static Framebuffer drawnAlone(Draw draw) {
        const int colour = getcolor();
        textsettingstype text{};
        gettextsettings(&text);
        paint(0);
        draw();
        const Framebuffer reference = framebuffer();
        paint(0);
        setcolor(colour);
        settextstyle(text.font, text.direction, text.charsize);
        return reference;
    }
    static Framebuffer textAlone(int font, int size, std::uint8_t colour, int x, int y,
                                 const char* text) {
        return drawnAlone([&] {
            settextstyle(font, HORIZ_DIR, size);
            setcolor(colour);
            outtextxy(x, y, text);
        });
    }

    // Pixels of `colour` inside rows y0 to y1.
    static int ink(const Framebuffer& frame, std::uint8_t colour, int y0 = 0,
                   int y1 = Framebuffer::height - 1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y) {
            for (int x = 0; x < Framebuffer::width; ++x) {
                n += frame.at(x, y) == colour ? 1 : 0;
            }
        }
        return n;
    }

    // Inside rows y0 to y1, `shown` has `colour` exactly where `reference` has it.
    static bool sameInk(const Framebuffer& shown, const Framebuffer& reference, std::uint8_t colour,
                        int y0 = 0, int y1 = Framebuffer::height - 1) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = 0; x < Framebuffer::width; ++x) {
                if ((shown.at(x, y) == colour) != (reference.at(x, y) == colour)) {
                    return false;
                }
            }
        }
        return true;
    }

    // `after` is `before` with the ink of `added` in `colour` drawn over it, and nothing else.
    static bool addsOnly(const Framebuffer& before, const Framebuffer& after,
                         const Framebuffer& added, std::uint8_t colour) {
        for (std::size_t i = 0; i < after.pixels.size(); ++i) {
            const std::uint8_t expected = added.pixels[i] == colour ? colour : before.pixels[i];
            if (after.pixels[i] != expected) {
                return false;
            }
        }
        return true;
    }

    HeadlessBackend backend;
    std::vector<Framebuffer> frames;
};
