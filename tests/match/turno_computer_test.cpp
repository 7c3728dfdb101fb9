/*
 * Drives mossaComputer once on a hand-built position and checks both ends of it through the
 * headless backend: the single frame shown while the turn sleeps, then the framebuffer and the
 * game it leaves. recordFrames has to come before the move, or the frame of the pause is lost.
 */
#include "match/turno_computer.h"
#include "support/headless.h"

#include <cstring>
#include <vector>

namespace {
// Hand 9, 4, 6 against table 3, 4: the human's pile is empty, so nothing can be stolen, and the 4
// in hand slot 1 matches table slot 1.
Gioco dopoLaMossaUmana() {
    Gioco g{};
    std::strcpy(g.giocatore[0].nome, "Anna");
    g.giocatore[0].carte = {{{2, 3}, {3, 3}}, 2};
    g.giocatore[1].carte = {{{9, 3}, {4, 5}, {6, 4}}, 3};
    g.tavolo.carta[0] = {3, 6};
    g.tavolo.carta[1] = {4, 3};
    g.tavolo.n = 2;
    g.giocatore[0].mazzetto = {cartaVuota, 0};
    g.giocatore[1].mazzetto = {cartaVuota, 0};
    g.mazzo.n = 0;
    return g;
}
} // namespace

using MossaComputer = HeadlessTest;

TEST_F(MossaComputer, ThinksFor2500MsThenMovesAndReports) {
    recordFrames();
    // The lines the previous turns left at the bottom.
    setcolor(15);
    outtextxy(10, 455, "Il computer ha lasciato una carta sul tavolo.");
    outtextxy(10, 465, "Anna ha lasciato una carta sul tavolo.");

    Gioco g = dopoLaMossaUmana();
    mossaComputer(g);

    EXPECT_EQ(backend.sleeps(), (std::vector<std::uint64_t>{2500}));
    ASSERT_EQ(frames.size(), 1u) << "the frame shown during the pause";
    const Framebuffer& pausa = frames[0];
    EXPECT_TRUE(
        showsBitmapText(pausa, 10, 445, 1, "Il computer sta eleborando la mossa da fare...", 15));
    EXPECT_TRUE(showsBitmapText(pausa, 10, 465, 1, "Anna ha lasciato una carta sul tavolo.", 15))
        << "the human's report stays";
    // A text line at y 455 is 8 pixels high and ends at 462, so these rows cover it and stop short
    // of the human's line at 465.
    for (int y = 453; y <= 463; ++y) {
        for (int x = 2; x <= 635; ++x) {
            ASSERT_EQ(pausa.at(x, y), 0)
                << "the computer's old report is gone at " << x << "," << y;
        }
    }
    int giallo = 0;
    for (int y = 170; y < 210; ++y) {
        for (int x = 435; x < 636; ++x) {
            giallo += pausa.at(x, y) == 14 ? 1 : 0;
        }
    }
    EXPECT_GT(giallo, 0) << "the computer's name is yellow";

    // The 4 of clubs captures the 4 of hearts; the report follows the move at once.
    EXPECT_TRUE(showsBitmapText(framebuffer(), 10, 455, 1,
                                "Il computer ha preso una carta dal tavolo.", 15));
    EXPECT_EQ(g.giocatore[1].carte.n, 2);
    // The pile counts both the card played and the card captured.
    EXPECT_EQ(g.giocatore[1].mazzetto.tot, 2);
    EXPECT_EQ(g.tavolo.n, 1);
}
