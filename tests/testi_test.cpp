/*
 * Checks the rules screen and the farewell screen by the pixels they leave on the headless
 * backend. Each key is queued before the screen is called, so the screen finds it at its wait. The
 * rules return, and the test then reads the framebuffer; the farewell ends the process, so its
 * frames are examined as they are presented.
 */
#include "display/tasti.h"
#include "screens/testi.h"
#include "support/headless.h"

#include <cstdio>

namespace {
using Testi = HeadlessTest;

struct Scritta {
    int x;
    int y;
    int size;
    std::uint8_t colore;
    const char* testo;
};
constexpr Scritta congedo[] = {
    {110, 100, 2, 15, "Grazie per aver utilizzato"},
    {210, 220, 2, 15, "Programmed by:"},
    {260, 260, 3, 1, "Ideas"},
    {240, 310, 3, 2, "Graphic"},
    {275, 360, 3, 3, "Code"},
    {275, 410, 3, 4, "Test"},
    {150, 465, 1, 15, "Premi un tasto per terminare il programma..."},
};
} // namespace

TEST_F(Testi, RulesShowTheirHeadingAndPromptAndReturnOnAnyKey) {
    for (const int key : std::initializer_list<int>{'x', tastoEsc}) {
        SCOPED_TRACE(key);
        backend.type({key});
        regole();
        EXPECT_EQ(backend.scriptLeft(), 0u);
        EXPECT_TRUE(showsBitmapText(100, 70, 2, "Regole e comandi del gioco:", 12));
        EXPECT_TRUE(showsBitmapText(185, 465, 1, "Premi un tasto per tornare al menu", 15));
        textsettingstype t{};
        gettextsettings(&t);
        EXPECT_EQ(t.font, DEFAULT_FONT);
        EXPECT_EQ(t.charsize, 1);
        EXPECT_EQ(getcolor(), 15);
    }
}

TEST_F(Testi, FarewellShowsItsTextsAndEndsWithStatusZeroOnAnyKey) {
    // The title is in a stroked font, which the bitmap text check cannot read, so it is compared
    // with a reference drawn alone. The assertion below rules out a blank reference, which a frame
    // without the title would match.
    const Framebuffer titoloBis = textAlone(TRIPLEX_SCR_FONT, 6, 14, 135, 135, "Il Tarpolino");
    ASSERT_GT(ink(titoloBis, 14), 0);
    for (const int key : std::initializer_list<int>{tastoEsc, tastoInvio, 'x', 0}) {
        SCOPED_TRACE(key);
        // The statement runs in a child process, whose exit status and stderr are all that the
        // parent can judge.
        EXPECT_EXIT(
            {
                backend.onPresent = [&](const Framebuffer& f) {
                    // Colour 14 is compared from row 120 down only.
                    bool all = sameInk(f, titoloBis, 14, 120);
                    for (const Scritta& s : congedo) {
                        all = all && showsBitmapText(f, s.x, s.y, s.size, s.testo, s.colore);
                    }
                    if (all) {
                        std::fputs("farewell shown\n", stderr);
                    }
                };
                backend.type({key});
                fine();
            },
            ::testing::ExitedWithCode(0), "farewell shown");
    }
}
