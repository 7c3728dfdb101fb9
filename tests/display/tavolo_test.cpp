#include "display/carte.h"
#include "display/schermo.h"
#include "display/tavolo.h"
#include "support/carte.h"
#include "support/headless.h"

#include <array>
#include <cstring>
#include <string>

namespace {
// A game with the given counts, its cards taken in order from the ordered deck.
Gioco gioco(int tavolo, int manoUmano, int manoComputer, int mazzo) {
    Gioco g{};
    std::strcpy(g.giocatore[0].nome, "Giulia");
    int k = 0;
    g.tavolo.n = static_cast<std::int16_t>(tavolo);
    for (int i = 0; i < tavolo; ++i) {
        g.tavolo.carta[i] = cartaOrdinata(k++);
    }
    const int mani[2] = {manoUmano, manoComputer};
    for (int p = 0; p < 2; ++p) {
        g.giocatore[p].carte.n = static_cast<std::int16_t>(mani[p]);
        for (int i = 0; i < mani[p]; ++i) {
            g.giocatore[p].carte.carta[i] = cartaOrdinata(k++);
        }
        g.giocatore[p].mazzetto = {cartaVuota, 0};
    }
    g.mazzo.n = static_cast<std::int16_t>(mazzo);
    return g;
}

// Separate runs of `colour` along row y from x0 to x1.
int strisce(int x0, int x1, int y, std::uint8_t colour) {
    int runs = 0;
    for (int x = x0; x <= x1; ++x) {
        const bool here = framebuffer().at(x, y) == colour;
        const bool before = x > x0 && framebuffer().at(x - 1, y) == colour;
        runs += here && !before ? 1 : 0;
    }
    return runs;
}
} // namespace

using Tavolo = HeadlessTest;

// The deck: box x 19 to 90, y 59 to 160 but its corners (90, 59) and (19, 160); blue outlines;
// 27 distinct hatch lines about 5 apart across: near the top a row crosses all 14 of the first
// loop, near the bottom all 14 of the second, in the middle 7 of each.
TEST_F(Tavolo, TheDeckIsAHatchedFaceDownCard) {
    paint(2);
    setcolor(4);
    disegnaMazzo();
    EXPECT_EQ(count(19, 59, 90, 160, 2), 2);
    EXPECT_EQ(px(90, 59), 2);
    EXPECT_EQ(px(19, 160), 2);
    EXPECT_EQ(count(0, 0, 639, 479, 2), 640 * 480 - area(19, 59, 90, 160) + 2);
    EXPECT_TRUE(filled(19, 59, 89, 59, 1));
    EXPECT_TRUE(filled(20, 160, 90, 160, 1));
    EXPECT_TRUE(filled(19, 59, 19, 159, 1));
    EXPECT_TRUE(filled(90, 60, 90, 160, 1));
    for (int y : {64, 113, 156}) {
        EXPECT_EQ(strisce(21, 88, y, 1), 14) << "row " << y;
    }
    EXPECT_EQ(count(21, 61, 88, 158, 1) + count(21, 61, 88, 158, 15), area(21, 61, 88, 158));
    EXPECT_EQ(getcolor(), 1);
}

// The computer's cards at x 410 + 60i: the deck's hatching at a card's size, 10 lines a loop,
// so a row crosses 10 of them inside, near the top, the middle or the bottom. "Computer" only while
// it holds cards.
TEST_F(Tavolo, TheComputersHandIsFaceDown) {
    for (int n = 0; n <= 3; ++n) {
        SCOPED_TRACE(n);
        paint(2);
        setcolor(4);
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
        disegnaPc(static_cast<std::int16_t>(n));
        if (n == 0) {
            EXPECT_TRUE(filled(0, 0, 639, 479, 2)) << "not even the name";
            EXPECT_TRUE(style(4, TRIPLEX_FONT, 2));
            continue;
        }
        for (int i = 0; i < 3; ++i) {
            const int x = 410 + 60 * i;
            if (i < n) {
                EXPECT_EQ(count(x - 1, 219, x + 50, 290, 2), 2) << "card " << i;
                EXPECT_EQ(px(x + 50, 219), 2);
                EXPECT_EQ(px(x - 1, 290), 2);
                EXPECT_TRUE(filled(x - 1, 219, x + 49, 219, 1));
                for (int y : {223, 258, 286}) {
                    EXPECT_EQ(strisce(x + 1, x + 48, y, 1), 10) << "card " << i << " row " << y;
                }
            } else {
                // With 2 cards x 530 stays green.
                EXPECT_TRUE(filled(x - 1, 219, x + 50, 290, 2)) << "card " << i;
            }
        }
        EXPECT_GT(count(435, 170, 637, 218, 15), 0) << "\"Computer\", needs the stroked fonts";
        EXPECT_TRUE(filled(0, 0, 434, 218, 2));
        EXPECT_TRUE(style(1, DEFAULT_FONT, 1));
    }
}

struct Pannello {
    const char* nome;
    void (*disegna)(Mazzetto);
    int titolo, carta, numero, totali, conteggio;
};
// The pixels where a pile's count stands, from x to x + 80 in rows 360 to 399.
using Conteggio = std::array<std::uint8_t, 81 * 40>;
Conteggio conteggio(int x) {
    Conteggio c{};
    for (int y = 0; y < 40; ++y) {
        for (int dx = 0; dx <= 80; ++dx) {
            c[y * 81 + dx] = framebuffer().at(x + dx, 360 + y);
        }
    }
    return c;
}

const Pannello pannelli[] = {
    {"human", disegnaMazzetto, 60, 70, 142, 130, 180},
    {"computer", disegnaMazzetto2, 520, 530, 408, 396, 440},
};

TEST_F(Tavolo, PilePanelsShowTheirTopCardAndCount) {
    for (const Pannello& p : pannelli) {
        SCOPED_TRACE(p.nome);
        Conteggio conteggi[3];
        const Mazzetto mazzetti[] = {{cartaVuota, 0}, {{4, 3}, 5}, {{10, 6}, 40}};
        for (int k = 0; k < 3; ++k) {
            const Mazzetto m = mazzetti[k];
            SCOPED_TRACE(m.tot);
            // The top card must look exactly like a hand card.
            paint(2);
            if (m.tot != 0) {
                disegnaCarta(m.ultima, static_cast<std::int16_t>(p.carta), 320);
            }
            static Framebuffer carta;
            carta = framebuffer();
            paint(2);
            setcolor(4);
            settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
            p.disegna(m);
            EXPECT_TRUE(showsBitmapText(p.titolo, 305, 1, "Mazzetto:", 15));
            EXPECT_TRUE(showsBitmapText(p.numero, 330, 1, "numero carte", 15));
            EXPECT_TRUE(showsBitmapText(p.totali, 345, 1, "totali mazzetto:", 15));
            EXPECT_EQ(changed(carta, p.carta - 1, 319, p.carta + 50, 390), 0);
            EXPECT_GT(count(p.conteggio, 360, p.conteggio + 80, 399, 15), 0)
                << "the count, needs the stroked fonts";
            conteggi[k] = conteggio(p.conteggio);
            EXPECT_TRUE(style(15, DEFAULT_FONT, 1));
        }
        EXPECT_TRUE(conteggi[0] != conteggi[1]) << "\"00\" and \"05\" differ";
        EXPECT_TRUE(conteggi[1] != conteggi[2]) << "\"05\" and \"40\" differ";
        EXPECT_TRUE(conteggi[0] != conteggi[2]) << "\"00\" and \"40\" differ";
    }
}

// The report lines below row 453 survive a redraw; the prompt band and turn line are blackened
// and the border column that pulisciMosse blackened is white again.
TEST_F(Tavolo, ARedrawKeepsTheReportLinesAndRestoresTheBorder) {
    const Gioco g = gioco(5, 2, 2, 24);
    disegnaTavolo(g);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(15);
    outtextxy(10, 455, "Il computer ha lasciato una carta sul tavolo.");
    outtextxy(10, 465, "Giulia ha preso una carta dal tavolo.");
    setcolor(4);
    line(2, 477, 637, 477);
    line(300, 453, 300, 477);
    setcolor(15);
    outtextxy(10, 410, "Carta -> 1");
    outtextxy(10, 445, "Giulia's turn");
    pulisciMosse();
    ASSERT_TRUE(filled(638, 405, 638, 434, 0));
    static Framebuffer prima;
    prima = framebuffer();
    setcolor(4);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
    disegnaTavolo(g);
    EXPECT_EQ(changed(prima, 0, 453, 639, 477), 0);
    EXPECT_TRUE(filled(638, 405, 638, 434, 15));
    EXPECT_TRUE(filled(0, 400, 639, 401, 15));
    EXPECT_TRUE(filled(0, 435, 639, 436, 15));
    EXPECT_TRUE(filled(2, 402, 637, 434, 0)) << "prompt band";
    EXPECT_TRUE(filled(2, 437, 637, 452, 0)) << "turn line";
    EXPECT_TRUE(filled(0, 478, 639, 479, 15));
    EXPECT_TRUE(filled(0, 0, 1, 479, 15));
    EXPECT_TRUE(filled(638, 0, 639, 479, 15));
    EXPECT_TRUE(style(15, DEFAULT_FONT, 1));
}

// The deck and the table cards stand over the green table and the title: their pixels are those
// they have when drawn alone on green (but the corners, which keep what is beneath).
TEST_F(Tavolo, TheTableScreenDrawsEveryPieceInItsPlace) {
    Gioco g = gioco(11, 3, 3, 18);
    g.giocatore[0].mazzetto = {{2, 4}, 3};
    g.giocatore[1].mazzetto = {{8, 5}, 5};
    paint(2);
    disegnaMazzo();
    disegnaCarteTavolo(g.tavolo);
    disegnaCarte(g.giocatore[0].carte, "");
    disegnaMazzetto(g.giocatore[0].mazzetto);
    disegnaMazzetto2(g.giocatore[1].mazzetto);
    static Framebuffer pezzi;
    pezzi = framebuffer();
    disegnaTavolo(g);
    struct Box {
        int l, t, r, b;
    };
    Box boxes[] = {
        {19, 59, 90, 160}, {59, 219, 230, 290}, {69, 319, 120, 390}, {529, 319, 580, 390}};
    for (const Box& b : boxes) {
        const int corners =
            (px(b.r, b.t) != pezzi.at(b.r, b.t)) + (px(b.l, b.b) != pezzi.at(b.l, b.b));
        EXPECT_EQ(changed(pezzi, b.l, b.t, b.r, b.b), corners) << b.l << "," << b.t;
    }
    for (int i = 0; i < 11; ++i) {
        const int x = 120 + 47 * i;
        const int corners =
            (px(x + 35, 59) != pezzi.at(x + 35, 59)) + (px(x - 1, 110) != pezzi.at(x - 1, 110));
        EXPECT_EQ(changed(pezzi, x - 1, 59, x + 35, 110), corners) << "table card " << i;
    }
    EXPECT_GT(count(60, 170, 300, 209, 15), 0) << "the human's name, needs the stroked fonts";
    EXPECT_GT(count(435, 170, 637, 209, 15), 0) << "\"Computer\", needs the stroked fonts";
    EXPECT_EQ(px(4, 200), 2);
    EXPECT_EQ(px(635, 399), 2);
    EXPECT_EQ(px(600, 250), 2);
}

// After the last turn: no deck, both hands empty, so no "Computer" either.
TEST_F(Tavolo, TheFinalTableHasNoDeckAndNoComputerName) {
    Gioco g = gioco(6, 0, 0, 0);
    g.giocatore[0].mazzetto = {{2, 4}, 20};
    g.giocatore[1].mazzetto = {{8, 5}, 14};
    disegnaTavolo(g);
    EXPECT_TRUE(filled(2, 59, 118, 160, 2)) << "no deck";
    EXPECT_TRUE(filled(400, 160, 637, 300, 2)) << "no name, no cards";
    EXPECT_TRUE(filled(59, 210, 230, 290, 2)) << "no hand";
    EXPECT_GT(count(60, 170, 300, 209, 15), 0) << "the human's name, needs the stroked fonts";
    EXPECT_TRUE(style(15, DEFAULT_FONT, 1));
}
