/*
 * Draws text with the stroked fonts into an in-memory framebuffer and judges the result by its
 * pixels, mostly through the box that encloses the ink. The fixture loads the fonts once for its
 * suite, and its draw helper clears the surface before every text, so a test that needs an earlier
 * picture must copy it before drawing again. The cases cover screen layout, erasing by redrawing,
 * codes and fonts that give no ink, glyph spacing, growth with size and clipping. The load test
 * stands outside the fixture and loads the fonts itself.
 */
#include "display/bgi/stroked_font.h"
#include "display/caratteri.h"
#include "support/ink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

std::string repeated(char c, int n) {
    return std::string(static_cast<std::size_t>(n), c);
}

// Every printable code has a glyph in all three fonts.
constexpr char firstGlyph = ' ';
constexpr char lastGlyph = '~';

InkBox unite(InkBox a, const InkBox& b) {
    // An empty b adds nothing, so its sides are not read. The box a is not checked, so a union
    // started from a default InkBox relies on its sides giving way to the first real one.
    if (!b.empty()) {
        a.left = std::min(a.left, b.left);
        a.top = std::min(a.top, b.top);
        a.right = std::max(a.right, b.right);
        a.bottom = std::max(a.bottom, b.bottom);
    }
    return a;
}

// The lines of the rules screen, each with its place.
struct RulesLine {
    int x;
    int y;
    const char* text;
};
// The order matters: the free-row test compares each line with the one before it, so entries must
// run from top to bottom.
const std::vector<RulesLine> rulesLines = {
    {10, 90,
     "Quando dal menu si sceglie l'opzione 3(Gioca) viene visualizzato il tavolo di gioco."},
    {10, 110, "In alto, di fianco al mazzo, sono posizionate le carte sul tavolo."},
    {10, 130,
     "Piu in basso a sinistra sono posizionate le vostre carte, sulla destra quelle del pc."},
    {10, 150, "Siete sempre voi a cominciare il gioco. Le vostre carte sono numerate da 1 a 3."},
    {10, 170, "Al momento della richiesta (Carta ->) bisogna introdurre"},
    {10, 190, "il numero della carta (1, 2 o 3) che si vuole giocare"},
    {10, 210, "Viene poi richiesto di introdurre la mossa che si vuole effettuare:"},
    {30, 230, "- M per rubare il mazzetto del computer"},
    {30, 250, "- T per prendere una carta dal tavolo"},
    {30, 270, "- L per lasciare sul tavolo la carta scelta"},
    {10, 290, "Il programma controlla che la carta e la mossa introdotte siano coerenti"},
    {10, 310,
     "e in caso contrario richiedera' la ripetizione della carta e della mossa(Carta ->)..."},
    {10, 330, "Il segnale che permette di capire di chi e' il turno, e' la colorazione gialla,"},
    {10, 350, "anziche' bianca del nome del giocatore e la scritta 'nome 's turn' in basso"},
    {10, 370, "In ogni momento e' possibile premere ESC per uscire dal gioco."},
    {10, 390, "Attenzione: premendo ESC non c'e piu modo di tornare indietro e il gioco termina."},
    {10, 410, "Una volta conclusa la partita, apparira' una videata che informa su chi ha vinto"},
    {10, 430, "e si puo' scegliere se cominciare una nuova partita o terminare il programma."},
};

class StrokedFontTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(loadStrokedFonts(TARPOLINO_FONT_DIR));
        impostaCaratteri();
    }

    InkBox draw(int font, int size, int x, int y, const std::string& text) {
        fb = Framebuffer{};
        drawStrokedText(fb, font, size, x, y, text.c_str(), 15);
        return inkOf(fb);
    }

    // The ink any one character can have at (x, y): bounds that hold for any text there.
    InkBox drawEachGlyph(int font, int size, int x, int y) {
        // Each glyph is drawn on a cleared surface, so afterwards fb holds only the last one, '~',
        // while the returned box spans them all.
        InkBox all;
        for (char c = firstGlyph; c <= lastGlyph; ++c) {
            all = unite(all, draw(font, size, x, y, std::string(1, c)));
        }
        return all;
    }

    Framebuffer fb;
};

// A text and the box its ink must stay within, set by its neighbours on screen.
struct FitCase {
    const char* place;
    int font;
    int size;
    int x;
    int y;
    std::string text;
    // All four sides are inclusive: {435, 170, 635, 209} allows ink in columns 435 and 635 and in
    // rows 170 and 209.
    InkBox limit;
    // Check every character alone instead of the text, for places that take any text.
    bool anyText = false;
};

TEST_F(StrokedFontTest, EveryTextFitsItsPlace) {
    const char* namePrompt = "Introduci il tuo nome (max 12 caratteri) e premi invio";
    // The anyText cases allow columns 0 to 639, the whole width of the surface, so only their rows
    // are a real test. How far a full name reaches is checked, for the name and winner places,
    // with twelve W's and twelve M's.
    std::vector<FitCase> cases = {
        {"title", 7, 6, 135, 1, "Il Tarpolino", {0, 1, 639, 69}},
        {"farewell title", 7, 6, 135, 135, "Il Tarpolino", {0, 135, 639, 219}},
        {"human's name", 7, 3, 60, 170, repeated('W', 12), {2, 170, 434, 209}},
        {"widest human's name", 7, 3, 60, 170, repeated('M', 12), {2, 170, 434, 209}},
        {"any human's name", 7, 3, 60, 170, "", {0, 170, 639, 209}, true},
        {"computer's name", 7, 3, 435, 170, "Computer", {435, 170, 635, 209}},
        {"name prompt", 1, 2, 35, 100, namePrompt, {2, 100, 635, 129}},
        {"name echo", 1, 2, 260, 130, "", {0, 130, 639, 477}, true},
        {"winner", 7, 8, 30, 300, repeated('W', 12), {2, 300, 635, 464}},
        {"widest winner", 7, 8, 30, 300, repeated('M', 12), {2, 300, 635, 464}},
        {"any winner", 7, 8, 30, 300, "", {0, 300, 639, 464}, true},
        {"computer winner", 7, 8, 120, 300, "Computer", {2, 300, 635, 464}},
    };
    // Pile counts: right of the human's top card (x 69-120), left of the computer's (x 529-580),
    // above the separator at y 400.
    for (int count = 0; count <= 40; ++count) {
        const std::string digits = {static_cast<char>('0' + count / 10),
                                    static_cast<char>('0' + count % 10)};
        cases.push_back({"human's count", 7, 2, 180, 360, digits, {121, 360, 439, 399}});
        cases.push_back({"computer's count", 7, 2, 440, 360, digits, {440, 360, 528, 399}});
    }
    for (const RulesLine& line : rulesLines) {
        cases.push_back({"rules line", 6, 1, line.x, line.y, line.text, {2, line.y, 635, 477}});
    }
    for (const FitCase& c : cases) {
        SCOPED_TRACE(std::string(c.place) + ": \"" + c.text + "\"");
        const InkBox ink = c.anyText ? drawEachGlyph(c.font, c.size, c.x, c.y)
                                     : draw(c.font, c.size, c.x, c.y, c.text);
        ASSERT_FALSE(ink.empty());
        EXPECT_GE(ink.left, c.limit.left);
        EXPECT_GE(ink.top, c.limit.top);
        EXPECT_LE(ink.right, c.limit.right);
        EXPECT_LE(ink.bottom, c.limit.bottom);
    }
}

TEST_F(StrokedFontTest, TitleIsCentred) {
    const InkBox ink = draw(7, 6, 135, 1, "Il Tarpolino");
    // As much room on the right of the ink as the text leaves on its left.
    EXPECT_EQ(ink.left, 135);
    // The text begins at 135, so the ink should end near 640 - 1 - 135 = 504; columns 501 to 507
    // pass.
    EXPECT_NEAR(ink.right, Framebuffer::width - 1 - 135, 3);
}

TEST_F(StrokedFontTest, RulesLinesLeaveAFreeRowBetweenThem) {
    // The heading in font 0 at size 2 covers rows 70-85.
    int previousBottom = 85;
    for (const RulesLine& line : rulesLines) {
        SCOPED_TRACE(line.text);
        const InkBox ink = draw(6, 1, line.x, line.y, line.text);
        // One blank row is required, not just no overlap: with the heading ending at row 85, the
        // first line may start at row 87 but not at 86.
        EXPECT_GT(ink.top, previousBottom + 1);
        previousBottom = ink.bottom;
    }
    // Any line, whatever it holds, stays within the 20-row pitch.
    const InkBox any = drawEachGlyph(6, 1, 10, 90);
    // The box joins the highest top and the lowest bottom of all glyphs, and at most 19 rows are
    // allowed. Ink from row 90 to 108 would leave row 109 free before a line at 110.
    EXPECT_LT(any.bottom - any.top + 1, 20);
}

TEST_F(StrokedFontTest, TallestGlyphTopsAtY) {
    const int pairs[][2] = {{1, 2}, {6, 1}, {7, 2}, {7, 3}, {7, 6}, {7, 8}, {7, 4}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(std::to_string(pair[0]) + "/" + std::to_string(pair[1]));
        EXPECT_EQ(drawEachGlyph(pair[0], pair[1], 100, 50).top, 50);
        // A lower-case text starts further down: the reference is the font, not the text.
        EXPECT_GT(draw(pair[0], pair[1], 100, 50, "mno").top, 50);
    }
}

TEST_F(StrokedFontTest, RedrawInBlackErasesAndInAnotherColourReplaces) {
    const std::string texts[] = {"Il Tarpolino", "Computer", "(max 12 caratteri)", "40"};
    const int pairs[][2] = {{7, 6}, {7, 8}, {1, 2}, {6, 1}, {7, 2}, {7, 3}};
    for (const auto& pair : pairs) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(std::to_string(pair[0]) + "/" + std::to_string(pair[1]) + " " + text);
            fb = Framebuffer{};
            drawStrokedText(fb, pair[0], pair[1], 37, 91, text.c_str(), 15);
            const Framebuffer white = fb;
            drawStrokedText(fb, pair[0], pair[1], 37, 91, text.c_str(), 14);
            for (std::size_t i = 0; i < fb.pixels.size(); ++i) {
                // Both passes must touch exactly the same pixels: one lit in white must now be 14,
                // and one left blank must stay 0. The first mismatch ends the test, which avoids a
                // failure for each of the 307200 pixels.
                ASSERT_EQ(fb.pixels[i], white.pixels[i] == 0 ? 0 : 14) << "pixel " << i;
            }
            drawStrokedText(fb, pair[0], pair[1], 37, 91, text.c_str(), 0);
            EXPECT_TRUE(inkOf(fb).empty());
        }
    }
}

TEST_F(StrokedFontTest, CodesWithoutGlyphDrawAndAdvanceNothing) {
    for (const int font : {1, 6, 7}) {
        SCOPED_TRACE(font);
        EXPECT_TRUE(draw(font, 2, 100, 100, "\x01\x1b\x9b\xe8\xff").empty());
        draw(font, 2, 100, 100, "AB");
        const Framebuffer plain = fb;
        // The literal is split because a hex escape takes in every hex digit that follows: "\x05B"
        // would be read as the single code 0x5B.
        draw(font, 2, 100, 100,
             "A\x9b\x05"
             "B");
        // Equal surfaces show that B lands at the same column, so the two codes in between moved
        // nothing.
        EXPECT_EQ(fb.pixels, plain.pixels);
    }
}

TEST_F(StrokedFontTest, OnlyTheThreeStrokedFontsDraw) {
    for (const int font : {0, 2, 3, 4, 5, 8, 11}) {
        EXPECT_TRUE(draw(font, 2, 100, 100, "Il Tarpolino").empty()) << "font " << font;
    }
}

TEST_F(StrokedFontTest, EachFontComesFromItsOwnFile) {
    // Simplex draws "I" as one stroke; triplex gives it serifs; the script letter has curls.
    const InkBox simplex = draw(6, 4, 100, 100, "I");
    const InkBox triplex = draw(1, 4, 100, 100, "I");
    const InkBox script = draw(7, 4, 100, 100, "I");
    // Right equal to left means ink one column wide, the plain upright stroke.
    EXPECT_EQ(simplex.right - simplex.left, 0);
    EXPECT_GT(triplex.right - triplex.left, 4);
    EXPECT_GT(script.right - script.left, triplex.right - triplex.left);
}

TEST_F(StrokedFontTest, TriplexJAdvancesLikeTheOtherLetters) {
    // Its file gives it no width; it must not overlap the letter after it.
    const InkBox one = draw(1, 2, 100, 100, "J");
    const InkBox two = draw(1, 2, 100, 100, "JJ");
    // The first difference is how far the second J moved, the second how wide the ink of one is.
    // With no advance both texts would end at the same column and the first difference would be 0.
    EXPECT_GT(two.right - one.right, one.right - one.left);
}

TEST_F(StrokedFontTest, UncalibratedSizesGrowWithTheSize) {
    for (const int font : {1, 6, 7}) {
        int previousHeight = 0;
        for (const int size : {1, 4, 5, 7, 9, 10}) {
            SCOPED_TRACE(std::to_string(font) + "/" + std::to_string(size));
            const InkBox ink = draw(font, size, 10, 10, "Hg");
            EXPECT_GT(ink.bottom - ink.top, previousHeight);
            previousHeight = ink.bottom - ink.top;
        }
    }
}

TEST_F(StrokedFontTest, TextPastTheEdgesIsClipped) {
    const std::string text = "Il Tarpolino";
    // This position must hold the whole text, since its picture is the reference for every shift.
    const InkBox inside = draw(7, 6, 100, 100, text);
    const Framebuffer whole = fb;
    struct Shift {
        int dx;
        int dy;
    };
    // Far enough to cut the text at the right and bottom edges, then at the left and top.
    const Shift shifts[] = {
        {640 - 100 - 150, 480 - 100 - 30}, {-100 - 150, -100 - 30}, {640 - 100 - 150, -100 - 30}};
    for (const Shift& s : shifts) {
        SCOPED_TRACE(std::to_string(s.dx) + "," + std::to_string(s.dy));
        draw(7, 6, 100 + s.dx, 100 + s.dy, text);
        // Every pixel on the surface is the one the unclipped text has at that place.
        for (int y = 0; y < Framebuffer::height; ++y) {
            for (int x = 0; x < Framebuffer::width; ++x) {
                // Maps a surface pixel back to the unshifted picture: with dx 390, column 490 must
                // match column 100. A source outside the surface holds no ink, because the
                // reference text is complete, so 0 is expected there.
                const int fromX = x - s.dx;
                const int fromY = y - s.dy;
                const bool inWhole = fromX >= 0 && fromX < Framebuffer::width && fromY >= 0 &&
                                     fromY < Framebuffer::height;
                ASSERT_EQ(fb.at(x, y), inWhole ? whole.at(fromX, fromY) : 0)
                    << "at " << x << "," << y;
            }
        }
    }
    EXPECT_FALSE(inside.empty());
    // Wholly outside draws nothing at all.
    EXPECT_TRUE(draw(7, 8, 700, 100, text).empty());
    // At size 8 the layout test keeps every glyph within 165 rows from its y, so a text at -300
    // ends no lower than row -136.
    EXPECT_TRUE(draw(7, 8, 100, -300, text).empty());
}

TEST(StrokedFontLoad, FailsWhenAFileIsMissingAndKeepsTheLoadedFonts) {
    ASSERT_TRUE(loadStrokedFonts(TARPOLINO_FONT_DIR));
    EXPECT_FALSE(loadStrokedFonts("/nonexistent/hershey-fonts"));

    const std::filesystem::path source(TARPOLINO_FONT_DIR);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tarpolino_fonts_" + std::to_string(getpid()));
    // copy_file throws when its target exists, so leftovers of an interrupted run must go first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(source / "rowmant.jhf", dir / "rowmant.jhf");
    std::filesystem::copy_file(source / "rowmans.jhf", dir / "rowmans.jhf");
    EXPECT_FALSE(loadStrokedFonts(dir.string().c_str())) << "script font missing";
    // A file with no glyph in it is no font.
    std::ofstream(dir / "scriptc.jhf").close();
    EXPECT_FALSE(loadStrokedFonts(dir.string().c_str())) << "empty script font";

    // The failed loads left the fonts in place.
    auto fb = std::make_unique<Framebuffer>();
    // Font 7 is the script font, the very one whose file was first missing and then empty.
    drawStrokedText(*fb, 7, 3, 60, 170, "Computer", 15);
    EXPECT_FALSE(inkOf(*fb).empty());

    // The empty file has to go before the real one can be copied in. With this one file put right
    // the load succeeds, which ties both failures above to the script font.
    std::filesystem::remove(dir / "scriptc.jhf");
    std::filesystem::copy_file(source / "scriptc.jhf", dir / "scriptc.jhf");
    EXPECT_TRUE(loadStrokedFonts(dir.string().c_str()));
    std::filesystem::remove_all(dir);
}

} // namespace
