#include "display/bgi/builtin_fonts.h"
#include "display/bgi/graphics.h"
#include "display/bgi/jhf_reader.h"
#include "display/bgi/stroked_font.h"
#include "display/ports/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include <unistd.h>
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#endif

namespace {

namespace fs = std::filesystem;

const fs::path fontDir(TARPOLINO_FONT_DIR);

// A glyph line: the number, the vertex count with the bounds pair, then `vertices` as given.
std::string glyphLine(int number, const std::string& bounds, const std::string& vertices) {
    std::string count = std::to_string(1 + vertices.size() / 2);
    std::string num = std::to_string(number);
    return std::string(5 - num.size(), ' ') + num + std::string(3 - count.size(), ' ') + count +
           bounds + vertices + "\n";
}

// A small well-formed font: every printable code a short bar.
std::string smallFont(int glyphs = jhfGlyphCount) {
    std::string text;
    for (int i = 0; i < glyphs; ++i) {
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

TEST(JhfReader, AcceptsBlankLinesAtTheEndOnly) {
    const std::string good = smallFont();
    JhfFont font;
    for (const char* blank : {"\n", "\n\n\n", "\r\n", "  \n\t\n", " "}) {
        EXPECT_TRUE(parseJhf(good + blank, font)) << "ending in '" << blank << "'";
    }
    const std::string between =
        good.substr(0, good.find('\n') + 1) + "\n" + good.substr(good.find('\n') + 1);
    EXPECT_FALSE(parseJhf(between, font)) << "a blank line between glyphs";
}

TEST_F(JhfFiles, TellMissingFromInvalidFiles) {
    JhfFont font;
    EXPECT_EQ(readJhfFile((dir / "none.jhf").string(), font), JhfStatus::missing);
    // A directory where the file should be: there, but no readable font.
    fs::create_directory(dir / "folder.jhf");
    EXPECT_EQ(readJhfFile((dir / "folder.jhf").string(), font), JhfStatus::invalid);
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
    fs::remove(dir / "scriptc.jhf");
    EXPECT_EQ(loadStrokedFonts(dir.string().c_str()).code, grFontNotFound);
}

// FIFOs, permissions and child processes: none on Windows, nor under node.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// A FIFO in place of a font is never opened for reading in earnest: no writer ever comes, and the
// reader would wait in the open for ever. Should it wait, after 10 s a writer comes and goes, so
// that the test ends.
TEST_F(JhfFiles, AFifoIsInvalidWithoutWaitingForAWriter) {
    const std::string fifo = (dir / "rowmant.jhf").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    auto load =
        std::async(std::launch::async, [&] { return loadStrokedFonts(dir.string().c_str()); });
    const bool waited = load.wait_for(std::chrono::seconds(10)) != std::future_status::ready;
    if (waited) {
        close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
    }
    EXPECT_FALSE(waited) << "the read waited on the FIFO";
    const FontLoad result = load.get();
    EXPECT_EQ(result.code, grInvalidFont);
    EXPECT_EQ(result.detail, fifo);
}

// A font that exists but cannot be read is an I/O error naming the file and, in the system's
// words, why: one without read permission (as root, read by a child that has given up root's
// rights), a loop of links, one whose read fails (the process's own memory at address 0, through
// a link) and one read with every file descriptor taken.
TEST_F(JhfFiles, AnUnreadableFontIsAnIOErrorNamingItAndWhy) {
    if (builtinFonts) {
        GTEST_SKIP() << "fonts are built in: no directory is read";
    }
    for (const char* name : {"rowmans.jhf", "scriptc.jhf"}) {
        fs::copy_file(fontDir / name, dir / name);
    }
    const fs::path font = dir / "rowmant.jhf";
    const fs::path loop = dir / "loop.jhf";
    struct Case {
        const char* what;
        std::function<void()> prepare;
        // In the child, just before the fonts are read.
        std::function<void()> limit;
        const char* reason;
    };
    const auto none = [] {};
    const auto goodFont = [&] { write("rowmant.jhf", smallFont()); };
    const std::vector<Case> cases = {
        {"no read permission",
         [&] {
             goodFont();
             fs::permissions(font, fs::perms::none);
         },
         none, "Permission denied"},
        {"a loop of links",
         [&] {
             fs::create_symlink(loop, font);
             fs::create_symlink(font, loop);
         },
         none, "Too many levels of symbolic links"},
        {"a read that fails", [&] { fs::create_symlink("/proc/self/mem", font); }, none,
         "Input/output error"},
        {"no file descriptor left", goodFont,
         [] {
             while (dup(STDERR_FILENO) >= 0) {
             }
         },
         "Too many open files"},
    };
    for (const Case& c : cases) {
        fs::remove(font);
        fs::remove(loop);
        c.prepare();
        // The message of a start-up with these fonts, from a child process.
        int tube[2];
        ASSERT_EQ(pipe(tube), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            // A process that gave up root is no longer dumpable, which leaves its own /proc files
            // to root: made dumpable again, its memory is its own to read.
            if (geteuid() == 0 &&
                (setgid(65534) != 0 || setuid(65534) != 0 || prctl(PR_SET_DUMPABLE, 1) != 0)) {
                _exit(2);
            }
            HeadlessBackend backend;
            useBackend(&backend);
            int driver = DETECT;
            int mode = 0;
            c.limit();
            initgraph(&driver, &mode, dir.string().c_str());
            const std::string message = grapherrormsg(graphresult());
            _exit(::write(tube[1], message.data(), message.size()) < 0 ? 3 : 0);
        }
        close(tube[1]);
        std::string message;
        char buf[256];
        for (ssize_t got; (got = ::read(tube[0], buf, sizeof buf)) > 0;) {
            message.append(buf, static_cast<std::size_t>(got));
        }
        close(tube[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what;
        EXPECT_EQ(message, "Graphics I/O error (" + font.string() + ": " + c.reason + ")")
            << c.what;
    }
    EXPECT_EQ(std::string(grapherrormsg(grIOerror)).rfind("Graphics I/O error", 0), 0u);
}
#endif

} // namespace
