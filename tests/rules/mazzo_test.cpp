/*
 * Checks how the deck is built, shuffled and dealt. Games start from usedGame, which is full of
 * junk, so a field that inizializza must reset cannot pass by already being zero. The steps build
 * on each other: inizializza lays out the ordered deck, mischiaMazzo permutes it, and the deals
 * take cards from its end while lowering n. The random generator is shared and keeps its state
 * between calls, which the test of the number of draws relies on.
 */
#include "rules/casuale.h"
#include "rules/mazzo.h"

#include "support/carte.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <utility>

namespace {

// A game full of leftovers, so that every reset is visible.
Gioco usedGame() {
    Gioco g{};
    // Every 16-bit count becomes 0x5a5a, or 23130, far from any real count. The name has to be
    // written after the fill, which would otherwise leave it without a terminator.
    std::memset(&g, 0x5a, sizeof g);
    std::strcpy(g.giocatore[0].nome, "Marta");
    return g;
}

// Reads the whole array whatever n says. The set drops duplicates, so 40 entries mean that no card
// is doubled or lost.
std::set<std::pair<int, int>> cardsOf(const Mazzo& m) {
    std::set<std::pair<int, int>> cards;
    for (const Carta& c : m.carta) {
        cards.insert({c.valore, c.seme});
    }
    return cards;
}

// Seeds the shared generator again on each call and leaves it where the shuffle stopped.
Mazzo shuffled(unsigned seed) {
    Gioco g = usedGame();
    inizializza(g);
    mischiaMazzo(g.mazzo, seed);
    return g.mazzo;
}

bool sameOrder(const Mazzo& a, const Mazzo& b) {
    for (int k = 0; k < 40; ++k) {
        if (!(a.carta[k] == b.carta[k])) {
            return false;
        }
    }
    return true;
}

TEST(Inizializza, BuildsTheDeckSuitBySuit) {
    struct Case {
        int slot;
        Carta card;
    };
    // Slot k holds value k % 10 + 1 of suit k / 10 + 3: slot 25 is the 6 of suit 5.
    const Case cases[] = {
        {0, {1, 3}},  {9, {10, 3}}, {10, {1, 4}}, {19, {10, 4}},
        {20, {1, 5}}, {25, {6, 5}}, {30, {1, 6}}, {39, {10, 6}},
    };
    Gioco g = usedGame();
    inizializza(g);
    for (const Case& c : cases) {
        EXPECT_EQ(g.mazzo.carta[c.slot], c.card) << "slot " << c.slot;
    }
    EXPECT_EQ(cardsOf(g.mazzo).size(), 40u);
}

TEST(Inizializza, EmptiesEverythingButKeepsTheName) {
    Gioco g = usedGame();
    inizializza(g);
    EXPECT_EQ(g.mazzo.n, 40);
    EXPECT_EQ(g.tavolo.n, 0);
    for (const Giocatore& p : g.giocatore) {
        EXPECT_EQ(p.carte.n, 0);
        EXPECT_EQ(p.mazzetto.tot, 0);
        EXPECT_EQ(p.mazzetto.ultima, cartaVuota);
    }
    EXPECT_STREQ(g.giocatore[0].nome, "Marta");
}

TEST(MischiaMazzo, GivesAPermutationAndLeavesTheCount) {
    // The last seed does not fit a signed 32-bit int.
    for (unsigned seed : {0u, 1u, 7u, 1700u, 4000000000u}) {
        Gioco g = usedGame();
        inizializza(g);
        mischiaMazzo(g.mazzo, seed);
        EXPECT_EQ(cardsOf(g.mazzo).size(), 40u) << "seed " << seed;
        EXPECT_EQ(g.mazzo.n, 40);
    }
}

TEST(MischiaMazzo, TheSeedFixesTheOrder) {
    Gioco ordered = usedGame();
    inizializza(ordered);
    EXPECT_TRUE(sameOrder(shuffled(12345), shuffled(12345)));
    EXPECT_FALSE(sameOrder(shuffled(12345), shuffled(12346)));
    EXPECT_FALSE(sameOrder(shuffled(12345), ordered.mazzo));
}

TEST(MischiaMazzo, DrawsExactlyTwoHundredNumbers) {
    // 100 swaps of two slots each: the generator is left just past the 200th draw.
    seminaCasuale(99);
    // Skipping 200 numbers by hand makes expectedNext the 201st of seed 99. shuffled seeds with 99
    // again, so the draw after it matches when the shuffle has used exactly 200.
    for (int k = 0; k < 200; ++k) {
        casuale();
    }
    const int expectedNext = casuale();
    shuffled(99);
    EXPECT_EQ(casuale(), expectedNext);
}

TEST(MischiaMazzo, TheClockVariantSeedsWithTheCurrentSecond) {
    // Retry until the call did not straddle a change of second.
    for (int attempt = 0; attempt < 5; ++attempt) {
        Gioco g = usedGame();
        inizializza(g);
        const std::time_t before = std::time(nullptr);
        mischiaMazzo(g.mazzo);
        // The same second on both sides of the call means the shuffle was seeded with before.
        // Otherwise the seed is uncertain and the attempt is discarded.
        if (std::time(nullptr) == before) {
            EXPECT_TRUE(sameOrder(g.mazzo, shuffled(static_cast<unsigned>(before))));
            return;
        }
    }
    FAIL() << "the second kept changing during the shuffle";
}

// Where every card of a known deck goes: D[k] is the ordered deck's slot k.
TEST(Distribuisci, SetUpAndFurtherDealTakeFromTheTop) {
    Gioco g = usedGame();
    inizializza(g);
    // The deals change g.mazzo, so the expected cards are looked up in this copy.
    const Mazzo d = g.mazzo;
    distribuisciTavolo(g.tavolo, g.mazzo);
    distribuisciCarte(g.giocatore[0], g.mazzo);
    distribuisciCarte(g.giocatore[1], g.mazzo);

    struct Case {
        const Carta* slot;
        int deckSlot;
    };
    // Each deal reads downwards from slot n - 1, so the order of the three calls decides who gets
    // what: table 39 to 36, human 35 to 33, computer 32 to 30.
    const Case setUp[] = {
        {&g.tavolo.carta[0], 39},
        {&g.tavolo.carta[1], 38},
        {&g.tavolo.carta[2], 37},
        {&g.tavolo.carta[3], 36},
        {&g.giocatore[0].carte.carta[0], 35},
        {&g.giocatore[0].carte.carta[1], 34},
        {&g.giocatore[0].carte.carta[2], 33},
        {&g.giocatore[1].carte.carta[0], 32},
        {&g.giocatore[1].carte.carta[1], 31},
        {&g.giocatore[1].carte.carta[2], 30},
    };
    for (const Case& c : setUp) {
        EXPECT_EQ(*c.slot, d.carta[c.deckSlot]) << "D[" << c.deckSlot << "]";
    }
    EXPECT_EQ(g.tavolo.n, 4);
    EXPECT_EQ(g.giocatore[0].carte.n, 3);
    EXPECT_EQ(g.giocatore[1].carte.n, 3);
    EXPECT_EQ(g.mazzo.n, 30);
    // No card is lost or doubled: 30 + 4 + 3 + 3 + 0 + 0 = 40.
    EXPECT_EQ(g.mazzo.n + g.tavolo.n + g.giocatore[0].carte.n + g.giocatore[1].carte.n +
                  g.giocatore[0].mazzetto.tot + g.giocatore[1].mazzetto.tot,
              40);

    // A further deal at n = 12, onto hands that still hold a card each: both are replaced.
    g.mazzo.n = 12;
    g.giocatore[0].carte.n = 1;
    g.giocatore[1].carte.n = 2;
    distribuisciCarte(g.giocatore[0], g.mazzo);
    distribuisciCarte(g.giocatore[1], g.mazzo);
    // With n = 12 the top is slot 11: the human gets 11, 10, 9 and the computer 8, 7, 6, which
    // leaves 6.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g.giocatore[0].carte.carta[i], d.carta[11 - i]) << "human slot " << i;
        EXPECT_EQ(g.giocatore[1].carte.carta[i], d.carta[8 - i]) << "computer slot " << i;
    }
    EXPECT_EQ(g.giocatore[0].carte.n, 3);
    EXPECT_EQ(g.giocatore[1].carte.n, 3);
    EXPECT_EQ(g.mazzo.n, 6);
}

TEST(Distribuisci, TheTableDealReplacesWhatLay) {
    Gioco g = usedGame();
    inizializza(g);
    // The deal must set the count to 4 and fill from slot 0, not add to the 7 set here.
    g.tavolo.n = 7;
    distribuisciTavolo(g.tavolo, g.mazzo);
    EXPECT_EQ(g.tavolo.n, 4);
    EXPECT_EQ(g.tavolo.carta[0], (Carta{10, 6}));
    EXPECT_EQ(g.mazzo.n, 36);
}

} // namespace
