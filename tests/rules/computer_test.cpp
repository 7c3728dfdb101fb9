// The computer's choice and its effect, without the drawn turn around them.
#include "rules/computer.h"

#include "support/carte.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One position and its outcome, used by both tests: the first compares sceltaComputer's answer
// with expected, the second carries that answer out and compares the game with the After fields.
struct Scenario {
    const char* name;
    std::vector<Carta> hand;
    std::vector<Carta> table;
    Mazzetto humanPile;
    Mazzetto computerPile;
    // The choice, then the game after it is carried out.
    MossaScelta expected;
    // The order of the cards counts. The last card fills the slot of one played from the hand or
    // captured from the table, while a card left on the table is appended: hand 9, 4, 6 playing
    // slot 1 becomes 9, 6.
    std::vector<Carta> handAfter;
    std::vector<Carta> tableAfter;
    Mazzetto computerPileAfter;
    Mazzetto humanPileAfter;
};

// Only the computer's hand, the table and the piles are filled; the human's hand and the deck stay
// empty. The zeroed counts serve as the next free slot while copying.
Gioco gameOf(const Scenario& s) {
    Gioco g{};
    for (const Carta& c : s.hand) {
        g.giocatore[1].carte.carta[g.giocatore[1].carte.n++] = c;
    }
    for (const Carta& c : s.table) {
        g.tavolo.carta[g.tavolo.n++] = c;
    }
    g.giocatore[0].mazzetto = s.humanPile;
    g.giocatore[1].mazzetto = s.computerPile;
    return g;
}

// Matches go by value alone, so the suits serve to tell which of two equal cards was taken.
constexpr Carta cinqueCuori{5, 3}, setteFiori{7, 5}, dueQuadri{2, 4}, settePicche{7, 6};
constexpr Carta noveCuori{9, 3}, quattroFiori{4, 5}, seiQuadri{6, 4};
constexpr Carta trePicche{3, 6}, quattroCuori{4, 3}, ottoQuadri{8, 4}, seiFiori{6, 5};
constexpr Carta asso{1, 6};

// In the first row slot 0 could capture the 5, yet the steal with the 7 in slot 1 wins, and the
// pile grows to 2 + 6 + 1 = 9. In the fourth the 9 finds nothing and the 4 captures, although the
// 6 behind it has a match too: hand slots are tried first, then table slots. The designated
// initialisers must keep the order of Scenario's fields.
const Scenario scenarios[] = {
    {.name = "a steal goes before a capture",
     .hand = {cinqueCuori, setteFiori, dueQuadri},
     .table = {{5, 6}},
     .humanPile = {settePicche, 6},
     .computerPile = {asso, 2},
     .expected = {mossaRuba, 1, -1},
     .handAfter = {cinqueCuori, dueQuadri},
     .tableAfter = {{5, 6}},
     .computerPileAfter = {settePicche, 9},
     .humanPileAfter = {cartaVuota, 0}},
    {.name = "the first steal in slot order",
     .hand = {setteFiori, {7, 3}, dueQuadri},
     .table = {},
     .humanPile = {settePicche, 1},
     .computerPile = {cartaVuota, 0},
     .expected = {mossaRuba, 0, -1},
     .handAfter = {dueQuadri, {7, 3}},
     .tableAfter = {},
     .computerPileAfter = {settePicche, 2},
     .humanPileAfter = {cartaVuota, 0}},
    {.name = "an empty human pile is never stolen",
     .hand = {cinqueCuori, setteFiori},
     .table = {trePicche, {7, 4}},
     .humanPile = {cartaVuota, 0},
     .computerPile = {asso, 2},
     .expected = {mossaPrendi, 1, 1},
     .handAfter = {cinqueCuori},
     .tableAfter = {trePicche},
     .computerPileAfter = {{7, 4}, 4},
     .humanPileAfter = {cartaVuota, 0}},
    {.name = "the first hand card with a match captures, taking the first table match",
     .hand = {noveCuori, quattroFiori, seiQuadri},
     .table = {trePicche, quattroCuori, ottoQuadri, seiFiori},
     .humanPile = {dueQuadri, 3},
     .computerPile = {cartaVuota, 0},
     .expected = {mossaPrendi, 1, 1},
     .handAfter = {noveCuori, seiQuadri},
     .tableAfter = {trePicche, seiFiori, ottoQuadri},
     .computerPileAfter = {quattroCuori, 2},
     .humanPileAfter = {dueQuadri, 3}},
    {.name = "of two table matches the lower slot is taken",
     .hand = {quattroFiori},
     .table = {{4, 6}, quattroCuori},
     .humanPile = {dueQuadri, 3},
     .computerPile = {cartaVuota, 0},
     .expected = {mossaPrendi, 0, 0},
     .handAfter = {},
     .tableAfter = {quattroCuori},
     .computerPileAfter = {{4, 6}, 2},
     .humanPileAfter = {dueQuadri, 3}},
    {.name = "nothing matches: slot 0 is left",
     .hand = {noveCuori, quattroFiori, seiQuadri},
     .table = {trePicche, ottoQuadri},
     .humanPile = {dueQuadri, 3},
     .computerPile = {asso, 1},
     .expected = {mossaLascia, 0, -1},
     .handAfter = {seiQuadri, quattroFiori},
     .tableAfter = {trePicche, ottoQuadri, noveCuori},
     .computerPileAfter = {asso, 1},
     .humanPileAfter = {dueQuadri, 3}},
    {.name = "a single card that matches nothing is left",
     .hand = {noveCuori},
     .table = {},
     .humanPile = {cartaVuota, 0},
     .computerPile = {cartaVuota, 0},
     .expected = {mossaLascia, 0, -1},
     .handAfter = {},
     .tableAfter = {noveCuori},
     .computerPileAfter = {cartaVuota, 0},
     .humanPileAfter = {cartaVuota, 0}},
};

TEST(SceltaComputer, PrefersStealThenCaptureThenLeaveInSlotOrder) {
    for (const Scenario& s : scenarios) {
        const MossaScelta m = sceltaComputer(gameOf(s));
        EXPECT_EQ(m.tipo, s.expected.tipo) << s.name;
        EXPECT_EQ(m.cmano, s.expected.cmano) << s.name;
        EXPECT_EQ(m.ctav, s.expected.ctav) << s.name;
    }
}

TEST(SceltaComputer, TheChosenMoveChangesTheGameAsExpected) {
    for (const Scenario& s : scenarios) {
        // A new game for each row, because eseguiMossa changes the one it is given. The final 1
        // makes the computer the player who moves.
        Gioco g = gameOf(s);
        eseguiMossa(g, sceltaComputer(g), 1);
        const CarteInMano& h = g.giocatore[1].carte;
        // Only the first n slots are compared; what lies beyond the count is not part of the hand.
        EXPECT_EQ(std::vector<Carta>(h.carta, h.carta + h.n), s.handAfter) << s.name;
        EXPECT_EQ(std::vector<Carta>(g.tavolo.carta, g.tavolo.carta + g.tavolo.n), s.tableAfter)
            << s.name;
        // After a steal the top is the stolen pile's top, not the card played: the 7 of clubs
        // played on the 7 of spades leaves the 7 of spades. After a capture it is the card taken
        // from the table.
        EXPECT_EQ(g.giocatore[1].mazzetto.ultima, s.computerPileAfter.ultima) << s.name;
        EXPECT_EQ(g.giocatore[1].mazzetto.tot, s.computerPileAfter.tot) << s.name;
        EXPECT_EQ(g.giocatore[0].mazzetto.ultima, s.humanPileAfter.ultima) << s.name;
        EXPECT_EQ(g.giocatore[0].mazzetto.tot, s.humanPileAfter.tot) << s.name;
    }
}

} // namespace
