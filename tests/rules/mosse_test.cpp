/*
 * Checks what the card moves do to the game state: first the two searches for a match, then
 * joining two piles, then the moves that capture, leave and steal, and the call that picks one of
 * them by kind. The helpers build a hand or table from a list and read it back up to its count, so
 * tests compare exact slot order. The fixture deals a position whose counts add up to 40, and
 * several tests check that a move keeps that sum. Tests that loop over cases deal again on each
 * pass, because a move changes the shared game in place.
 */
#include "rules/mosse.h"

#include "support/carte.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

// The value comes first and the suit second, so these two match by value and differ by suit.
constexpr Carta settePicche{7, 6};
constexpr Carta setteCuori{7, 3};

// The list must fit the table's array, since nothing here checks the room.
CarteSulTavolo table(std::initializer_list<Carta> cards) {
    CarteSulTavolo t{};
    for (const Carta& c : cards) {
        t.carta[t.n++] = c;
    }
    return t;
}

CarteInMano hand(std::initializer_list<Carta> cards) {
    CarteInMano h{};
    for (const Carta& c : cards) {
        h.carta[h.n++] = c;
    }
    return h;
}

// Copies the first n slots only, so a card left behind past the count cannot affect a comparison.
std::vector<Carta> cardsOf(const CarteSulTavolo& t) {
    return {t.carta, t.carta + t.n};
}
std::vector<Carta> cardsOf(const CarteInMano& h) {
    return {h.carta, h.carta + h.n};
}

// The result is a slot index: with a 7 in slots 1 and 2 the expected answer is 1.
TEST(ControlloTavolo, FindsTheLowestSlotOfTheValueOrMinusOne) {
    struct Case {
        const char* name;
        Carta played;
        CarteSulTavolo t;
        int expected;
    };
    CarteSulTavolo hiddenMatch = table({{2, 3}, {7, 5}});
    hiddenMatch.n = 1; // the 7 lies past the count and is no longer on the table
    const Case cases[] = {
        {"two matches, lower slot wins", setteCuori, table({{2, 3}, {7, 5}, {7, 4}}), 1},
        {"suit does not matter", setteCuori, table({{7, 6}}), 0},
        {"match in the last slot", {4, 4}, table({{1, 3}, {2, 3}, {3, 3}, {4, 6}}), 3},
        {"no match", {9, 3}, table({{1, 3}, {2, 3}}), -1},
        {"empty table", {1, 3}, table({}), -1},
        {"slots past the count are not read", setteCuori, hiddenMatch, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(controlloTavolo(c.played, c.t), c.expected) << c.name;
    }
}

// Here 1 means a match, not a slot. The empty-pile marker must match neither a 1 nor a 10.
TEST(ControlloMazzetto, ComparesValuesOnly) {
    struct Case {
        Carta played;
        Carta top;
        int expected;
    };
    const Case cases[] = {
        {setteCuori, settePicche, 1}, {setteCuori, setteCuori, 1}, {setteCuori, {8, 3}, -1},
        {{1, 3}, cartaVuota, -1},     {{10, 6}, cartaVuota, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(controlloMazzetto(c.played, c.top), c.expected) << c.played << " on " << c.top;
    }
}

// The extra one stands for the played card, which is in neither pile: 4 + 5 + 1 = 10, and 0 + 5 +
// 1 = 6 when the receiver starts empty.
TEST(Tarpolino, TheReceiverTakesTheCountPlusOneAndTheTopCard) {
    struct Case {
        Mazzetto d;
        Mazzetto s;
        int expectedTot;
    };
    const Case cases[] = {
        {{{3, 4}, 4}, {settePicche, 5}, 10},
        {{cartaVuota, 0}, {settePicche, 5}, 6},
        {{{3, 4}, 2}, {settePicche, 1}, 4},
    };
    // Taken by value because tarpolino changes both piles and the cases are const.
    for (Case c : cases) {
        tarpolino(c.d, c.s);
        EXPECT_EQ(c.d.ultima, settePicche);
        EXPECT_EQ(c.d.tot, c.expectedTot);
        EXPECT_EQ(c.s.tot, 0);
        EXPECT_EQ(c.s.ultima, settePicche) << "the caller sets the marker, not tarpolino";
    }
}

// A game where every list is distinct by card, so each copy is visible.
class Mossa : public ::testing::Test {
  protected:
    // All seven values differ, so no hand card matches a table card: the move functions are tested
    // apart from the matching rule.
    static constexpr Carta a{1, 3}, b{2, 4}, c{3, 5};
    static constexpr Carta p{4, 6}, q{5, 3}, r{6, 4}, s{7, 5};

    void SetUp() override {
        g = Gioco{};
        for (Giocatore& player : g.giocatore) {
            player.carte = hand({a, b, c});
            player.mazzetto = {cartaVuota, 0};
        }
        g.tavolo = table({p, q, r, s});
        // Only the deck's count is set here: 40 less 4 on the table and 6 in the hands leaves 30.
        g.mazzo.n = 40 - 4 - 6;
    }

    // Adds the deck, table, hands and piles. A move only shifts cards between them, so a card lost
    // or counted twice changes the sum.
    int conservation() const {
        return g.mazzo.n + g.tavolo.n + g.giocatore[0].carte.n + g.giocatore[1].carte.n +
               g.giocatore[0].mazzetto.tot + g.giocatore[1].mazzetto.tot;
    }

    Gioco g;
};

TEST_F(Mossa, CaptureTopsThePileWithTheCapturedCardNotTheMovedOne) {
    for (std::int16_t gioc : {0, 1}) {
        SetUp();
        prendiCarta(g, 0, 1, gioc);
        EXPECT_EQ(g.giocatore[gioc].mazzetto.ultima, q);
        EXPECT_EQ(g.giocatore[gioc].mazzetto.tot, 2);
        // The last card fills the gap: q leaves slot 1 and s moves there, giving p, s, r. The hand
        // does the same, with c taking the place of a.
        EXPECT_EQ(cardsOf(g.tavolo), (std::vector<Carta>{p, s, r}));
        EXPECT_EQ(cardsOf(g.giocatore[gioc].carte), (std::vector<Carta>{c, b}));
        EXPECT_EQ(cardsOf(g.giocatore[1 - gioc].carte), (std::vector<Carta>{a, b, c}));
        EXPECT_EQ(conservation(), 40);
    }
}

TEST_F(Mossa, CaptureOfLastSlotsOnlyShrinksTheLists) {
    // Hand slot 2 and table slot 3 are the last ones, so no card has to move and the order stays.
    prendiCarta(g, 2, 3, 0);
    EXPECT_EQ(g.giocatore[0].mazzetto.ultima, s);
    EXPECT_EQ(cardsOf(g.tavolo), (std::vector<Carta>{p, q, r}));
    EXPECT_EQ(cardsOf(g.giocatore[0].carte), (std::vector<Carta>{a, b}));
}

TEST_F(Mossa, LeaveAppendsAndFillsTheSlotWithTheLastCard) {
    lasciaCarta(g, 0, 1);
    EXPECT_EQ(cardsOf(g.tavolo), (std::vector<Carta>{p, q, r, s, a}));
    EXPECT_EQ(cardsOf(g.giocatore[1].carte), (std::vector<Carta>{c, b}));
    EXPECT_EQ(g.giocatore[1].mazzetto.tot, 0);
    EXPECT_EQ(conservation(), 40);
}

TEST_F(Mossa, LeavingTheOnlyCardEmptiesTheHand) {
    g.giocatore[0].carte = hand({b});
    lasciaCarta(g, 0, 0);
    EXPECT_EQ(g.giocatore[0].carte.n, 0);
    EXPECT_EQ(cardsOf(g.tavolo), (std::vector<Carta>{p, q, r, s, b}));
}

TEST_F(Mossa, LeaveIsNeverRefusedForRoom) {
    // Past the 22 cards of two full rows, up to every card of the match.
    for (std::int16_t lying : {22, 39}) {
        SetUp();
        // Only the count is raised, so just the slot written next is checked. With 39 lying, the
        // card goes to slot 39 and the count reaches 40.
        g.tavolo.n = lying;
        g.giocatore[0].carte = hand({c});
        lasciaCarta(g, 0, 0);
        EXPECT_EQ(g.tavolo.n, lying + 1);
        EXPECT_EQ(g.tavolo.carta[lying], c);
    }
}

TEST_F(Mossa, StealSetsTheMarkerOnlyAfterTakingTheTopCard) {
    for (std::int16_t gioc : {0, 1}) {
        SetUp();
        g.giocatore[gioc].mazzetto = {{3, 4}, 4};
        // These piles come on top of the 40 cards dealt, so this test does not check the sum. If
        // the victim's marker were set first, the thief's pile would be topped by the marker
        // instead of the 7.
        g.giocatore[1 - gioc].mazzetto = {settePicche, 5};
        rubaMazzetto(g, 0, gioc);
        EXPECT_EQ(g.giocatore[gioc].mazzetto.ultima, settePicche);
        EXPECT_EQ(g.giocatore[gioc].mazzetto.tot, 10);
        EXPECT_EQ(g.giocatore[1 - gioc].mazzetto.ultima, cartaVuota);
        EXPECT_EQ(g.giocatore[1 - gioc].mazzetto.tot, 0);
        EXPECT_EQ(cardsOf(g.giocatore[gioc].carte), (std::vector<Carta>{c, b}));
        EXPECT_EQ(cardsOf(g.giocatore[1 - gioc].carte), (std::vector<Carta>{a, b, c}));
        EXPECT_EQ(cardsOf(g.tavolo), (std::vector<Carta>{p, q, r, s}));
    }
}

TEST_F(Mossa, EseguiMossaCarriesOutTheChosenKind) {
    struct Case {
        MossaScelta mossa;
        std::vector<Carta> hand;
        std::vector<Carta> table;
        Mazzetto pile;
    };
    // A move holds its kind, the hand slot and the table slot, which is -1 where no table card is
    // taken. Each one plays b from slot 1, and c fills the gap. Stealing a pile of 3 gives 3 + 1 =
    // 4 cards.
    const Case cases[] = {
        {{mossaRuba, 1, -1}, {a, c}, {p, q, r, s}, {settePicche, 4}},
        {{mossaPrendi, 1, 2}, {a, c}, {p, q, s}, {r, 2}},
        {{mossaLascia, 1, -1}, {a, c}, {p, q, r, s, b}, {cartaVuota, 0}},
    };
    for (const Case& k : cases) {
        SetUp();
        g.giocatore[0].mazzetto = {settePicche, 3};
        // The three cards given to player 0's pile come off the deck, so the sum is still 40
        // before the move.
        g.mazzo.n -= 3;
        eseguiMossa(g, k.mossa, 1);
        EXPECT_EQ(cardsOf(g.giocatore[1].carte), k.hand) << "kind " << k.mossa.tipo;
        EXPECT_EQ(cardsOf(g.tavolo), k.table) << "kind " << k.mossa.tipo;
        EXPECT_EQ(g.giocatore[1].mazzetto.ultima, k.pile.ultima) << "kind " << k.mossa.tipo;
        EXPECT_EQ(g.giocatore[1].mazzetto.tot, k.pile.tot) << "kind " << k.mossa.tipo;
        EXPECT_EQ(conservation(), 40) << "kind " << k.mossa.tipo;
    }
}

} // namespace
