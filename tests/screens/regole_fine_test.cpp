/*
 * Checks the two screens that are mostly text, the rules and the farewell. A key is queued before
 * each call because both screens wait for one. Expected text is drawn alone into a reference frame
 * or looked up by position, size and colour. The rules return to the caller, while the farewell
 * ends the process and so is run in a death test.
 */
#include "display/tasti.h"
#include "screens/fine.h"
#include "screens/regole.h"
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
// Read by the farewell test alone, which only builds where death tests run.
[[maybe_unused]] constexpr Scritta congedo[] = {
    {110, 100, 2, 15, "Grazie per aver utilizzato"},
    {210, 220, 2, 15, "Programmed by:"},
    {260, 260, 3, 1, "Ideas"},
    {240, 310, 3, 2, "Graphic"},
    {275, 360, 3, 3, "Code"},
    {275, 410, 3, 4, "Test"},
    {150, 465, 1, 15, "Premi un tasto per terminare il programma..."},
};
} // namespace

TEST_F(Testi, RulesShowTheirLinesTwentyPixelsApart) {
    struct Riga {
        int x;
        const char* testo;
    };
    // A sample: the first and last, the indented move lines, and the two longest.
    const std::pair<int, Riga> righe[] = {
        {1,
         {10, "Quando dal menu si sceglie l'opzione 3(Gioca) viene visualizzato il tavolo di "
              "gioco."}},
        {8, {30, "- M per rubare il mazzetto del computer"}},
        {10, {30, "- L per lasciare sul tavolo la carta scelta"}},
        {12,
         {10, "e in caso contrario richiedera' la ripetizione della carta e della "
              "mossa(Carta ->)..."}},
        {16,
         {10, "Attenzione: premendo ESC non c'e piu modo di tornare indietro e il gioco termina."}},
        {18, {10, "e si puo' scegliere se cominciare una nuova partita o terminare il programma."}},
    };
    backend.type({'x'});
    regole();
    // A copy, so the reference lines drawn below are compared with the rules as they were shown.
    const Framebuffer schermo = framebuffer();
    for (const auto& [numero, r] : righe) {
        SCOPED_TRACE(numero);
        const Framebuffer sola =
            textAlone(SIMPLEX_FONT, 1, 15, r.x, 90 + 20 * (numero - 1), r.testo);
        ASSERT_GT(ink(sola, 15), 0);
        // The check goes one way: each white pixel of the reference must be white on the screen,
        // while extra white is allowed because the other lines share the colour.
        int mancanti = 0;
        for (std::size_t i = 0; i < sola.pixels.size(); ++i) {
            mancanti += sola.pixels[i] == 15 && schermo.pixels[i] != 15 ? 1 : 0;
        }
        EXPECT_EQ(mancanti, 0) << "every pixel of the line drawn alone is white on the screen";
    }
}

TEST_F(Testi, RulesShowTheirHeadingAndPromptAndReturnOnAnyKey) {
    // Esc is tried as well, since on this screen it goes back like the other key instead of
    // leaving the game.
    for (const int key : std::initializer_list<int>{'x', tastoEsc}) {
        SCOPED_TRACE(key);
        backend.type({key});
        regole();
        EXPECT_EQ(backend.scriptLeft(), 0u);
        EXPECT_TRUE(showsBitmapText(100, 70, 2, "Regole e comandi del gioco:", 12));
        EXPECT_TRUE(showsBitmapText(185, 465, 1, "Premi un tasto per tornare al menu", 15));
        EXPECT_TRUE(style(15, DEFAULT_FONT, 1));
    }
}

// Death tests fork: not where the suite runs without processes (the browser build).
#if GTEST_HAS_DEATH_TEST
TEST_F(Testi, FarewellShowsItsTextsAndEndsWithStatusZeroOnAnyKey) {
    // The title is drawn once, before the child processes start, and each of them compares its
    // frame with it.
    const Framebuffer titoloBis = textAlone(TRIPLEX_SCR_FONT, 6, 14, 135, 135, "Il Tarpolino");
    ASSERT_GT(ink(titoloBis, 14), 0);
    // The lone 0 shows that the first code of a special key is enough to end the wait.
    for (const int key : std::initializer_list<int>{tastoEsc, tastoInvio, 'x', 0}) {
        SCOPED_TRACE(key);
        EXPECT_EXIT(
            {
                backend.onPresent = [&](const Framebuffer& f) {
                    // The message is printed only when one single frame holds the title and all
                    // the texts.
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
#endif
