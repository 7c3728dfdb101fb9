/*
 * Draws with the BGI-style calls on a headless backend and compares the framebuffer with pixel
 * counts, filled areas and font data worked out by hand. The fixture tests start from the black
 * screen that HeadlessTest provides, so a colour counted in a region can only come from the test's
 * own drawing. The start-up tests install their own backend with useBackend, call initgraph and
 * read graphresult. They end with useBackend(nullptr), because the backends are locals that die
 * with the test.
 */
#include "display/bgi/bitmap_font.h"
#include "display/bgi/waits.h"
#include "support/headless.h"

#include <string>

using Graphics = HeadlessTest;

TEST_F(Graphics, StartsBlackInWhiteWithTheDefaultFont) {
    EXPECT_TRUE(filled(0, 0, 639, 479, 0));
    EXPECT_TRUE(style(15, DEFAULT_FONT, 1));
}

TEST_F(Graphics, LinesIncludeBothEndsInEitherDirection) {
    struct Case {
        int x1, y1, x2, y2;
    };
    for (Case c : {Case{10, 10, 20, 10}, Case{20, 12, 10, 12}, Case{30, 40, 30, 30},
                   Case{50, 50, 60, 57}, Case{60, 70, 50, 63}}) {
        setcolor(4);
        line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(px(c.x1, c.y1), 4);
        EXPECT_EQ(px(c.x2, c.y2), 4);
        // The longer axis sets the pixel count: (50, 50) to (60, 57) has differences 10 and 7, so
        // 11 pixels with both ends. More would mean doubled steps, fewer would mean gaps.
        const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1;
        EXPECT_EQ(count(std::min(c.x1, c.x2), std::min(c.y1, c.y2), std::max(c.x1, c.x2),
                        std::max(c.y1, c.y2), 4),
                  steps)
            << "one pixel per step along the major axis";
        // Erasing after each case keeps its pixels out of the next count and leaves the screen
        // black for the final check.
        setcolor(0);
        line(c.x1, c.y1, c.x2, c.y2);
    }
    EXPECT_TRUE(filled(0, 0, 639, 479, 0)) << "redrawing in black erases exactly";
}

TEST_F(Graphics, LinesAreClippedAtTheEdges) {
    setcolor(2);
    line(0, 100, 640, 100); // the bands' rows: the 641st pixel falls off the edge
    EXPECT_TRUE(filled(0, 100, 639, 100, 2));
    line(-50, -50, 700, 700);
    EXPECT_EQ(px(0, 0), 2);
    EXPECT_EQ(px(479, 479), 2);
    // These three lines lie wholly off the screen, to the left, the right and below, so they must
    // add nothing to the count that follows.
    line(-10, 5, -1, 5);
    line(700, 5, 900, 5);
    line(5, 480, 5, 600);
    EXPECT_EQ(count(0, 0, 639, 479, 2), 640 + 480 - 1) << "the diagonal crosses row 100 once";
}

TEST_F(Graphics, RectangleIsAnOutlineWithItsCorners) {
    setcolor(14);
    rectangle(58, 218, 111, 291);
    for (auto [x, y] : {std::pair{58, 218}, {111, 218}, {58, 291}, {111, 291}}) {
        EXPECT_EQ(px(x, y), 14);
    }
    // The box is 111 - 58 + 1 = 54 wide and 291 - 218 + 1 = 74 high. Each corner belongs to two
    // sides, so 4 comes off: 252 pixels.
    EXPECT_EQ(count(58, 218, 111, 291, 14), 2 * (54 + 74) - 4);
    EXPECT_TRUE(filled(59, 219, 110, 290, 0));
}

// Checks every pixel of a drawn string against the font data at the given size.
static void expectGlyphs(const std::string& text, int x0, int y0, int size, int colour) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        for (int r = 0; r < 8 * size; ++r) {
            // A font pixel becomes a block of size by size pixels: at size 6, screen rows 0 to 5
            // all read font row 0. The cast keeps codes above 127 from turning negative where char
            // is signed.
            const std::uint8_t bits = bitmapGlyphRow(static_cast<unsigned char>(text[i]), r / size);
            for (int c = 0; c < 8 * size; ++c) {
                // The highest bit is the leftmost column. Pixels without ink must be 0, so the
                // caller needs a black background.
                const bool ink = (bits & (0x80 >> (c / size))) != 0;
                const int x = x0 + static_cast<int>(i) * 8 * size + c;
                ASSERT_EQ(framebuffer().at(x, y0 + r), ink ? colour : 0)
                    << "char " << i << " at (" << x << ", " << y0 + r << ") size " << size;
            }
        }
    }
}

TEST_F(Graphics, Font0DrawsTheCodePage437GlyphsAtEverySize) {
    const std::string suits = "\x03\x04\x05\x06";
    struct Case {
        std::string text;
        int size, x, y, colour;
    };
    for (const Case& c : {Case{"Carta -> 10" + suits, 1, 10, 410, 15},
                          Case{"Scelta " + suits, 2, 120, 340, 12}, Case{"The", 6, 60, 100, 1}}) {
        settextstyle(DEFAULT_FONT, HORIZ_DIR, c.size);
        setcolor(c.colour);
        outtextxy(c.x, c.y, c.text.c_str());
        expectGlyphs(c.text, c.x, c.y, c.size, c.colour);
        setcolor(0);
        outtextxy(c.x, c.y, c.text.c_str());
    }
    EXPECT_TRUE(filled(0, 0, 639, 479, 0)) << "text redrawn in black erases exactly";
    // The glyph data really is code page 437: a heart is not blank, a space is.
    EXPECT_NE(bitmapGlyphRow(3, 2), 0);
    EXPECT_EQ(bitmapGlyphRow(' ', 3), 0);
}

TEST_F(Graphics, TextSetsOnlyGlyphPixelsAndClipsAtTheEdges) {
    setcolor(2);
    for (int y = 0; y < 480; ++y) {
        line(0, y, 640, y);
    }
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 6);
    setcolor(11);
    outtextxy(600, 150, "winner");
    outtextxy(20, 460, "is");
    // Text that also painted its cell background would bring in a third colour, and the two counts
    // would no longer add up to the whole screen.
    EXPECT_EQ(count(0, 0, 639, 479, 2) + count(0, 0, 639, 479, 11), 640 * 480)
        << "the background shows between the glyph pixels";
    // At size 6 a cell is 48 pixels square. From x = 600 only 40 columns of the first letter fit,
    // and from y = 460 only 20 rows of "is".
    EXPECT_GT(count(600, 150, 639, 197, 11), 0);
    EXPECT_GT(count(20, 460, 115, 479, 11), 0);
}

TEST_F(Graphics, ErrorMessagesAreOneLine) {
    for (int code : {int{grOk}, int{grNoInitGraph}, int{grNotDetected}, int{grFileNotFound},
                     int{grFontNotFound}, int{grInvalidFont}, -99}) {
        const std::string m = grapherrormsg(code);
        EXPECT_FALSE(m.empty());
        EXPECT_EQ(m.find('\n'), std::string::npos);
    }
}

TEST(GraphicsStartUp, TheBlankFrameIsShownAtOnce) {
    HeadlessBackend backend;
    std::vector<Framebuffer> shown;
    // Each presented frame is copied, so later drawing cannot change what was recorded.
    backend.onPresent = [&](const Framebuffer& f) { shown.push_back(f); };
    useBackend(&backend);
    int driver = DETECT;
    int mode = 0;
    initgraph(&driver, &mode, TARPOLINO_FONT_DIR);
    ASSERT_EQ(graphresult(), grOk);
    ASSERT_EQ(shown.size(), 1u) << "before any wait";
    EXPECT_EQ(shown[0].pixels, Framebuffer{}.pixels);

    HeadlessBackend noDisplay;
    noDisplay.failOpenWith = grNotDetected;
    // Both backends record into the same list, so a frame shown by the failed start would raise
    // its size to 2.
    noDisplay.onPresent = backend.onPresent;
    useBackend(&noDisplay);
    initgraph(&driver, &mode, TARPOLINO_FONT_DIR);
    EXPECT_EQ(graphresult(), grNotDetected);
    EXPECT_EQ(shown.size(), 1u) << "nothing to show on";
    useBackend(nullptr);
}

TEST(GraphicsStartUp, ReportsAMissingDisplayOrFontDirectory) {
    HeadlessBackend noDisplay;
    noDisplay.failOpenWith = grNotDetected;
    useBackend(&noDisplay);
    int driver = DETECT;
    int mode = 0;
    initgraph(&driver, &mode, TARPOLINO_FONT_DIR);
    EXPECT_EQ(graphresult(), grNotDetected);

    HeadlessBackend fine;
    useBackend(&fine);
    // The result read after this call must belong to this start, not to the failed one before it.
    initgraph(&driver, &mode, "/nonexistent/fonts");
    const int code = graphresult();
    if (TARPOLINO_BUILTIN_FONTS) {
        // The fonts come from the executable: no directory is read.
        EXPECT_EQ(code, grOk);
    } else {
        EXPECT_EQ(code, grFontNotFound);
        EXPECT_NE(std::string(grapherrormsg(code)).find("/nonexistent/fonts"), std::string::npos);
    }
    useBackend(nullptr);
}
