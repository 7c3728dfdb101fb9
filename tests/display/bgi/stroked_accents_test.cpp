// Accented letters in the stroked fonts: a base letter's glyph and an accent over (or under) it.
#include "display/bgi/stroked_font.h"
#include "display/caratteri.h"
#include "support/ink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Letter {
    unsigned char code;
    char base;
    bool below; // a cedilla
};

// Code page 437's accented Latin letters and the letters under their accents.
const std::vector<Letter> letters = {
    {128, 'C', true},  {129, 'u', false}, {130, 'e', false}, {131, 'a', false}, {132, 'a', false},
    {133, 'a', false}, {134, 'a', false}, {135, 'c', true},  {136, 'e', false}, {137, 'e', false},
    {138, 'e', false}, {139, 'i', false}, {140, 'i', false}, {141, 'i', false}, {142, 'A', false},
    {143, 'A', false}, {144, 'E', false}, {147, 'o', false}, {148, 'o', false}, {149, 'o', false},
    {150, 'u', false}, {151, 'u', false}, {152, 'y', false}, {153, 'O', false}, {154, 'U', false},
    {160, 'a', false}, {161, 'i', false}, {162, 'o', false}, {163, 'u', false}, {164, 'n', false},
    {165, 'N', false},
};

// The places names are drawn in: the player's name on the table and the winner's name.
struct Place {
    const char* what;
    int font;
    int size;
    int x;
    int y;
    InkBox limit;
};
const Place places[] = {
    {"table name", 7, 3, 60, 170, {2, 170, 434, 209}},
    {"winner", 7, 8, 30, 300, {2, 300, 635, 464}},
    {"name echo", 1, 2, 260, 130, {0, 130, 639, 477}},
};

class StrokedAccents : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(loadStrokedFonts(TARPOLINO_FONT_DIR));
        impostaCaratteri();
    }

    const Framebuffer& draw(const Place& p, const std::string& text) {
        *fb = Framebuffer{};
        drawStrokedText(*fb, p.font, p.size, p.x, p.y, text.c_str(), 15);
        return *fb;
    }

    std::unique_ptr<Framebuffer> fb = std::make_unique<Framebuffer>();
};

TEST_F(StrokedAccents, AGraveOverTheOIsAllThatChanges) {
    for (const Place& p : places) {
        SCOPED_TRACE(p.what);
        const Framebuffer plain = draw(p, "Nicolo");
        const InkBox o = [&] {
            const Framebuffer before = draw(p, "Nicol");
            Framebuffer only = plain;
            for (std::size_t i = 0; i < only.pixels.size(); ++i) {
                only.pixels[i] = before.pixels[i] != 0 ? 0 : only.pixels[i];
            }
            return inkOf(only);
        }();
        const Framebuffer& accented = draw(p, "Nicol\x95");
        Framebuffer extra{};
        for (int y = 0; y < Framebuffer::height; ++y) {
            for (int x = 0; x < Framebuffer::width; ++x) {
                if (plain.at(x, y) != 0) {
                    ASSERT_NE(accented.at(x, y), 0) << "lost ink at " << x << "," << y;
                } else if (accented.at(x, y) != 0) {
                    extra.pixels[y * Framebuffer::width + x] = 15;
                }
            }
        }
        const InkBox accent = inkOf(extra);
        ASSERT_FALSE(accent.empty());
        EXPECT_LT(accent.bottom, o.top);
        EXPECT_GE(accent.left, o.left - 2);
        EXPECT_LE(accent.right, o.right + 2);
        EXPECT_GE(accent.top, p.limit.top);
    }
}

TEST_F(StrokedAccents, EveryAccentedLetterHasItsAccentWithinTheRows) {
    for (const Place& p : places) {
        for (const Letter& l : letters) {
            SCOPED_TRACE(std::string(p.what) + " code " + std::to_string(l.code));
            const InkBox base = inkOf(draw(p, std::string(1, l.base)));
            // The accent takes the place of the dot of the "i": above the x-height of a "u".
            const int baseTop = l.base == 'i' ? inkOf(draw(p, "u")).top : base.top;
            const InkBox ink = inkOf(draw(p, std::string(1, static_cast<char>(l.code))));
            ASSERT_FALSE(ink.empty());
            if (l.below) {
                EXPECT_GT(ink.bottom, base.bottom);
                EXPECT_EQ(ink.top, base.top);
            } else {
                EXPECT_LT(ink.top, baseTop);
                EXPECT_EQ(ink.bottom, base.bottom);
            }
            EXPECT_GE(ink.top, p.limit.top);
            EXPECT_LE(ink.bottom, p.limit.bottom);
        }
    }
}

TEST_F(StrokedAccents, TwelveOfTheWidestFitWhereTwelveMsFit) {
    for (const Place& p : places) {
        SCOPED_TRACE(p.what);
        const Letter* widest = &letters.front();
        int widestInk = 0;
        for (const Letter& l : letters) {
            // Two of them, so the advance counts as well as the ink.
            const InkBox two = inkOf(draw(p, std::string(2, static_cast<char>(l.code))));
            const int width = two.right - two.left;
            if (width > widestInk) {
                widest = &l;
                widestInk = width;
            }
        }
        const InkBox ms = inkOf(draw(p, std::string(12, 'M')));
        const InkBox twelve = inkOf(draw(p, std::string(12, static_cast<char>(widest->code))));
        SCOPED_TRACE("code " + std::to_string(widest->code));
        ASSERT_LE(ms.right, p.limit.right);
        EXPECT_LE(twelve.right, p.limit.right);
        EXPECT_GE(twelve.left, p.limit.left);
        EXPECT_GE(twelve.top, p.limit.top);
        EXPECT_LE(twelve.bottom, p.limit.bottom);
    }
}

TEST_F(StrokedAccents, CodesWithoutABaseLetterStayEmpty) {
    // The ligatures, the currency signs and the florin.
    const std::string none = "\x91\x92\x9b\x9c\x9d\x9e\x9f";
    for (const Place& p : places) {
        EXPECT_TRUE(inkOf(draw(p, none)).empty()) << p.what;
    }
}

TEST(StrokedAccentsFromAnyFont, LettersWithoutMarksOrMarksWithoutLettersComposeNothing) {
    // Every glyph a bar but the apostrophe and the "o", which have no ink.
    std::string text;
    for (int code = jhfFirstCode; code <= jhfLastCode; ++code) {
        const bool blank = code == ' ' || code == '\'' || code == 'o';
        text += "  100" + std::string(blank ? "  1LX" : "  3LXNFN[") + "\n";
    }
    const FontLoad load = loadStrokedFonts([&](const char*, JhfFont& file) {
        return parseJhf(text, file) ? JhfStatus::ok : JhfStatus::invalid;
    });
    ASSERT_TRUE(load);
    auto fb = std::make_unique<Framebuffer>();
    // Acute accents and letters over an "o" have nothing to draw.
    drawStrokedText(*fb, 7, 3, 60, 170, "\x82\x90\x93\x94\x95\xa2", 15);
    EXPECT_TRUE(inkOf(*fb).empty());
    // A diaeresis made of the bar over the bar "u".
    drawStrokedText(*fb, 7, 3, 60, 170, "\x81", 15);
    const InkBox umlaut = inkOf(*fb);
    *fb = Framebuffer{};
    drawStrokedText(*fb, 7, 3, 60, 170, "u", 15);
    EXPECT_LT(umlaut.top, inkOf(*fb).top);
    ASSERT_TRUE(loadStrokedFonts(TARPOLINO_FONT_DIR));
}

} // namespace
