/*
 * Drives the name entry with scripted keys and checks what it stores, draws and reports. Keys are
 * queued on the backend first, then introduzione reads them until Enter, the 12th code or Esc. The
 * tests look at the bytes in the name buffer, the keys left unread, the frames presented before
 * each key and the line told to the port. Esc ends the process, so that path runs in a death test.
 * The backend's queue and its log of entries last through a test, so loops must drain the one and
 * skip the old part of the other.
 */
#include "display/bgi/waits.h"
#include "display/tasti.h"
#include "screens/intro.h"
#include "support/headless.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {
class Intro : public HeadlessTest {
  protected:
    // True when the frame is the farewell screen; its texts in font 0 suffice to tell.
    static bool congedo(const Framebuffer& f) {
        return showsBitmapText(f, 210, 220, 2, "Programmed by:", 15) &&
               showsBitmapText(f, 150, 465, 1, "Premi un tasto per terminare il programma...", 15);
    }

    // An earlier, longer name, so a missing terminator or a stray write shows.
    char nome[13] = {'V', 'e', 'c', 'c', 'h', 'i', 'o', 'n', 'o', 'm', 'e', 'X', 'Y'};
};

} // namespace

TEST_F(Intro, StoresTheNameAlwaysTerminated) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        // A std::string with an explicit length, because some cases hold a 0 in the middle.
        std::string stored; // the bytes written, terminator included
        std::size_t unread;
    };
    // In the special key case 72 is 0x48, and the literal is split after it because a following B
    // would be read as another hex digit. In the last case the 0 is the 12th code and ends the
    // entry, so 80 stays queued and the 13th byte is the terminator.
    const Case cases[] = {
        {"Enter first: an empty name", {tastoInvio}, std::string(1, '\0'), 0},
        {"the 12th character ends the entry; the next key stays queued",
         {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', tastoInvio},
         std::string("abcdefghijkl") + '\0',
         1},
        {"Backspace corrects nothing",
         {'A', 'b', tastoBackspace, tastoBackspace, 'c', tastoInvio},
         std::string("Abc") + '\0',
         0},
        {"blanks, digits and punctuation are characters",
         {' ', '7', '.', '!', tastoInvio},
         std::string(" 7.!") + '\0',
         0},
        {"both codes of a special key are stored, and the 0 ends the string",
         {'A', 0, 72, 'B', tastoInvio},
         std::string("A\0\x48"
                     "B\0",
                     5),
         0},
        {"a special key as the 12th and 13th codes: only its 0 fits",
         {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 0, 80},
         std::string("abcdefghijk\0\0", 13),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Refills all 13 bytes with no terminator, so the previous case's ending cannot hide a
        // missing one.
        std::memcpy(nome, "VecchionomeXY", 13);
        for (int k : c.keys) {
            backend.type({k});
        }
        introduzione(nome);
        // Compares by length rather than as a C string, so bytes after an embedded 0 are checked
        // too.
        EXPECT_EQ(std::string(nome, c.stored.size()), c.stored);
        EXPECT_EQ(backend.scriptLeft(), c.unread);
        EXPECT_TRUE(style(3, DEFAULT_FONT, 1)) << "the prompt's colour stays current";
        // Drains what the entry left, or the Enter still queued by the 12-character case would end
        // the next name at once.
        while (backend.scriptLeft() > 0) {
            getch();
        }
    }
}

TEST_F(Intro, ShowsThePromptAndEchoesEachCharacterAtItsStep) {
    struct Case {
        const char* typed;
        int x[3];
    };
    // Only lower-case "m" and "w" step wider.
    for (const Case& c : {Case{"mwa", {260, 280, 300}}, Case{"MWA", {260, 272, 284}}}) {
        SCOPED_TRACE(c.typed);
        frames.clear();
        recordFrames();
        backend.type(std::string(c.typed) + '\r');
        introduzione(nome);
        backend.onPresent = nullptr;
        EXPECT_STREQ(nome, c.typed);
        // One frame before each key: the prompt alone, then one more echo each time.
        ASSERT_EQ(frames.size(), 4u);
        const Framebuffer prompt = textAlone(
            TRIPLEX_FONT, 2, 3, 35, 100, "Introduci il tuo nome (max 12 caratteri) e premi invio");
        // A reference with no ink would make the comparison below prove nothing.
        ASSERT_GT(ink(prompt, 3), 0);
        EXPECT_TRUE(sameInk(frames[0], prompt, 3));
        for (int k = 0; k < 3; ++k) {
            const char alone[2] = {c.typed[k], '\0'};
            const Framebuffer echo = textAlone(TRIPLEX_FONT, 2, 3, c.x[k], 130, alone);
            ASSERT_GT(ink(echo, 3), 0);
            // Frame k is taken before key k, so the difference between it and the next frame must
            // be that one echo.
            EXPECT_TRUE(addsOnly(frames[k], frames[k + 1], echo, 3)) << "echo " << k;
        }
    }
}

// The port learns of the line as it is read, to bring up and take away an on-screen keyboard.
TEST_F(Intro, TellsThePortTheLineTypedUntilItEnds) {
    using Entries = std::vector<std::optional<std::string>>;
    // An entry with no value marks the end of the line. Backspace adds no entry, so "Ab" is
    // followed by "Abc", and twelve letters end the line without Enter.
    const struct {
        const char* typed;
        Entries entries;
    } cases[] = {
        {"\r", {"", std::nullopt}},
        {"Ab\bc\r", {"", "A", "Ab", "Abc", std::nullopt}},
        {"abcdefghijkl",
         {"", "a", "ab", "abc", "abcd", "abcde", "abcdef", "abcdefg", "abcdefgh", "abcdefghi",
          "abcdefghij", "abcdefghijk", "abcdefghijkl", std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The log keeps growing from case to case, so only entries added after this point are
        // compared.
        const std::size_t before = backend.textEntries().size();
        backend.type(c.typed);
        introduzione(nome);
        EXPECT_EQ(Entries(backend.textEntries().begin() + static_cast<long>(before),
                          backend.textEntries().end()),
                  c.entries);
    }
}

// Death tests fork: not where the suite runs without processes (the browser build).
#if GTEST_HAS_DEATH_TEST
TEST_F(Intro, EscLeavesThroughTheFarewell) {
    // Esc is tried on an empty line and after two letters; the 'x' then answers the farewell's
    // wait for a key. The frames are seen only in the child process, so the callback reports
    // through stderr, which the death test matches.
    for (const char* before : {"", "Ab"}) {
        SCOPED_TRACE(before);
        EXPECT_EXIT(
            {
                backend.onPresent = [this](const Framebuffer& f) {
                    if (congedo(f) && !backend.textEntries().back()) {
                        std::fputs("farewell shown, the line ended\n", stderr);
                    }
                };
                backend.type(before);
                backend.type({tastoEsc, 'x'});
                introduzione(nome);
            },
            ::testing::ExitedWithCode(0), "farewell shown, the line ended");
    }
}
#endif
