/*
 * Checks the reading of .jhf stroke fonts at three levels: text through parseJhf, files and
 * built-in data through readJhfFile and readBuiltinFont, and start-up through initgraph and
 * loadStrokedFonts. The text cases take a small valid font from smallFont, built by glyphLine one
 * line per glyph, and cut, lengthen or replace part of it. The installed fonts in fontDir supply
 * real data and the reference for the built-in copies. Tests that write files use the JhfFiles
 * fixture, which gives each test its own directory and removes it afterwards.
 */
#include "display/bgi/builtin_fonts.h"
#include "display/bgi/graphics.h"
#include "display/bgi/jhf_reader.h"
#include "display/bgi/stroked_font.h"
#include "display/platform/headless_backend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path fontDir(TARPOLINO_FONT_DIR);

// A glyph line: the number, the vertex count with the bounds pair, then `vertices` as given.
std::string glyphLine(int number, const std::string& bounds, const std::string& vertices) {
    // The count includes the bounds pair, hence the 1: "NFN[" is two vertices and is written as 3.
    std::string count = std::to_string(1 + vertices.size() / 2);
    std::string num = std::to_string(number);
    // Right-aligns the number in five columns and the count in three, so 101 with "NFN[" gives "
    // 101  3LXNFN[". Both must fit, or the unsigned subtraction wraps to a huge padding length.
    return std::string(5 - num.size(), ' ') + num + std::string(3 - count.size(), ' ') + count +
           bounds + vertices + "\n";
}

// A small well-formed font: every printable code a short bar.
std::string smallFont(int glyphs = jhfGlyphCount) {
    std::string text;
    for (int i = 0; i < glyphs; ++i) {
        // Glyph 0 is the space and has bounds only. The others hold five pairs, so their count is
        // 6: a stroke from NF to N[, the pair of space and R that lifts the pen, and a stroke from
        // PF to V[.
        text += glyphLine(100 + i, "LX", i == 0 ? "" : "NFN[ RPFV[");
    }
    return text;
}

class JhfFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name as well: under node every process has the same pid.
        dir = fs::temp_directory_path() /
              ("tarpolino_jhf_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string write(const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are written
        // out before the caller gets the path. Binary mode keeps each newline as given.
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }

    fs::path dir;
};

TEST(JhfReader, TheInstalledFontsGiveEveryPrintableCode) {
    for (const char* name : {"rowmant.jhf", "rowmans.jhf", "scriptc.jhf"}) {
        SCOPED_TRACE(name);
        JhfFont font;
        ASSERT_EQ(readJhfFile((fontDir / name).string(), font), JhfStatus::ok);
        EXPECT_TRUE(font.glyphs[0].strokes.empty()) << "the space has no ink";
        EXPECT_GT(font.glyphs[0].width, 0) << "but takes room";
        for (int code = jhfFirstCode + 1; code <= jhfLastCode; ++code) {
            const JhfGlyph& glyph = font.glyphs[code - jhfFirstCode];
            ASSERT_FALSE(glyph.strokes.empty()) << "code " << code;
            for (const auto& stroke : glyph.strokes) {
                for (const JhfVertex& v : stroke) {
                    // Within the rows from the descenders to the tallest glyph.
                    EXPECT_GE(v.y, -12) << "code " << code;
                    EXPECT_LE(v.y, 25) << "code " << code;
                }
            }
        }
        // "|" is one stroke from the top of the rows to the bottom.
        const JhfGlyph& bar = font.glyphs['|' - jhfFirstCode];
        ASSERT_EQ(bar.strokes.size(), 1u);
        EXPECT_EQ(bar.strokes[0].front().y - bar.strokes[0].back().y, 32);
    }
}

TEST(JhfReader, BuiltInFontsAreTheInstalledOnes) {
    // Outside a template the branch not taken is still compiled, so readBuiltinFont must be
    // declared in both kinds of build, though it need not be defined where it is not used.
    if constexpr (!builtinFonts) {
        GTEST_SKIP() << "fonts are read from " << TARPOLINO_FONT_DIR;
    } else {
        for (const char* name : {"rowmant.jhf", "rowmans.jhf", "scriptc.jhf"}) {
            JhfFont installed;
            JhfFont builtIn;
            ASSERT_EQ(readJhfFile((fontDir / name).string(), installed), JhfStatus::ok);
            ASSERT_EQ(readBuiltinFont(name, builtIn), JhfStatus::ok) << name;
            for (int i = 0; i < jhfGlyphCount; ++i) {
                EXPECT_EQ(builtIn.glyphs[i].width, installed.glyphs[i].width);
                EXPECT_EQ(builtIn.glyphs[i].strokes, installed.glyphs[i].strokes);
            }
        }
        JhfFont none;
        EXPECT_EQ(readBuiltinFont("futural.jhf", none), JhfStatus::missing);
    }
}

TEST(JhfReader, ReadsVerticesAndPenUpsAcrossContinuationLines) {
    std::string text = smallFont();
    // "!" replaced by two strokes, the line broken inside a vertex pair as wrapped files are.
    const std::string one = glyphLine(101, "LX", "PFP[ RSFT[");
    // Number, count and bounds take ten characters, so the cut at 13 falls after "PFP": the second
    // vertex has its x on one line and its y, "[", on the next.
    const std::string wrapped = one.substr(0, 13) + "\n" + one.substr(13);
    const std::size_t at = text.find('\n') + 1;
    const std::size_t end = text.find('\n', at) + 1;
    JhfFont plain;
    JhfFont split;
    ASSERT_TRUE(parseJhf(text.replace(at, end - at, one), plain));
    text = smallFont();
    ASSERT_TRUE(parseJhf(text.replace(at, end - at, wrapped), split));
    for (const JhfFont* font : {&plain, &split}) {
        const JhfGlyph& g = font->glyphs[1];
        EXPECT_EQ(g.width, 12);
        // The pair of space and R separates the strokes and is no vertex itself. For "PF", x is 80
        // - 76 = 4 and y is 9 - (70 - 82) = 21; for "[", code 91, y is 9 - 9 = 0.
        ASSERT_EQ(g.strokes.size(), 2u);
        // x from the left bound 'L', y up from the baseline 9 below 'R'.
        EXPECT_EQ(g.strokes[0], (std::vector<JhfVertex>{{4, 21}, {4, 0}}));
        EXPECT_EQ(g.strokes[1], (std::vector<JhfVertex>{{7, 21}, {8, 0}}));
    }
}

TEST(JhfReader, RejectsMalformedText) {
    const std::string good = smallFont();
    // The fixture with its first glyph line replaced by `line`.
    const auto first = [&](const std::string& line) {
        return line + good.substr(good.find('\n') + 1);
    };
    struct Case {
        const char* what;
        std::string text;
    };
    // The truncated case loses its newline and last two vertices while its count still says 6. The
    // line with count 2 claims the bounds and one vertex but holds two. The garbage literal is
    // split because the \x7f escape would otherwise take the E as another hex digit.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"a single space glyph", glyphLine(1, "JZ", "")},
        {"one glyph short", smallFont(jhfGlyphCount - 1)},
        {"more than 224 glyph lines", smallFont(230)},
        {"one glyph past DEL", smallFont(jhfMaxGlyphs + 1)},
        {"truncated inside a glyph", good.substr(0, good.size() - 5)},
        {"coordinate past the grid", first(glyphLine(101, "LX", "NFN~"))},
        {"control character as coordinate", first(glyphLine(101, "LX", "N\x01N["))},
        {"left bound right of the right one", first(glyphLine(101, "XL", ""))},
        {"too many vertices", first(glyphLine(101, "LX", std::string(2 * jhfMaxVertices, 'N')))},
        {"more vertices than the line holds", first("  101 50LXNFN[\n")},
        {"no vertex count", first("  101  \n")},
        {"letters in the number", first("  1a1  2LXNF\n")},
        {"vertices past the count", first("  101  2LXNFN[\n")},
        {"oversized", good + std::string(jhfMaxFileSize, '\n')},
        {"garbage", "\x7f"
                    "ELF\x02\x01\x01\x00 not a font at all\n\xff\xfe"},
    };
    for (const Case& c : cases) {
        JhfFont font;
        EXPECT_FALSE(parseJhf(c.text, font)) << c.what;
    }
    JhfFont font;
    EXPECT_TRUE(parseJhf(good, font)) << "the fixture itself is well-formed";
    EXPECT_TRUE(parseJhf(first(glyphLine(101, "LX", "NFN[")), font)) << "and so is a new first";
    EXPECT_TRUE(parseJhf(smallFont(jhfMaxGlyphs), font)) << "DEL after the printable codes";
}

TEST_F(JhfFiles, TellMissingFromInvalidFiles) {
    JhfFont font;
    EXPECT_EQ(readJhfFile((dir / "none.jhf").string(), font), JhfStatus::missing);
    // A directory where the file should be: there, but no readable font.
    fs::create_directory(dir / "folder.jhf");
    EXPECT_EQ(readJhfFile((dir / "folder.jhf").string(), font), JhfStatus::invalid);
    // The first line has 11 characters and the others 21, so 200 = 11 + 9 * 21 leaves exactly ten
    // whole glyph lines: too few glyphs, but no broken line.
    EXPECT_EQ(readJhfFile(write("short.jhf", smallFont().substr(0, 200)), font),
              JhfStatus::invalid);
    EXPECT_EQ(readJhfFile(write("big.jhf", std::string(jhfMaxFileSize + 10, 'R')), font),
              JhfStatus::invalid);
    EXPECT_EQ(readJhfFile(write("good.jhf", smallFont()), font), JhfStatus::ok);
}

TEST_F(JhfFiles, AnInvalidFontFailsStartUpWithItsOwnError) {
    for (const char* name : {"rowmant.jhf", "rowmans.jhf"}) {
        fs::copy_file(fontDir / name, dir / name);
    }
    write("scriptc.jhf", glyphLine(1, "JZ", ""));
    HeadlessBackend backend;
    // This is the address of a local, so it has to be withdrawn below before the test ends. The
    // checks in between are EXPECT, which do not return early and skip that.
    useBackend(&backend);
    int driver = DETECT;
    int mode = 0;
    initgraph(&driver, &mode, dir.string().c_str());
    const int code = graphresult();
    if (builtinFonts) {
        // The directory is not read at all.
        EXPECT_EQ(code, grOk);
    } else {
        EXPECT_EQ(code, grInvalidFont);
        const std::string message = grapherrormsg(code);
        EXPECT_EQ(message.rfind("Invalid font file", 0), 0u) << message;
        EXPECT_NE(message.find("scriptc.jhf"), std::string::npos) << message;
    }
    useBackend(nullptr);

    // The same file read directly, and a missing one beside it.
    EXPECT_EQ(loadStrokedFonts(dir.string().c_str()).code, grInvalidFont);
    // The other two fonts are still in place, so the changed code comes from scriptc.jhf alone.
    fs::remove(dir / "scriptc.jhf");
    EXPECT_EQ(loadStrokedFonts(dir.string().c_str()).code, grFontNotFound);
}

} // namespace
