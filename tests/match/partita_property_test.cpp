// Whole matches played by the rules alone, from many seeds.
#include "support/consistency.h"
#include "support/partita.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using partita::Event;

// ASSERT needs a function that returns void, and its failure leaves only this helper, so play has
// to ask for the failure afterwards.
void expectConsistent(const Gioco& g, const char* when, unsigned seed, int pass) {
    ASSERT_EQ(partita::inconsistency(g), "")
        << "seed " << seed << ", pass " << pass << ", " << when;
}

struct MatchLog {
    int humanMoves = 0;
    int computerMoves = 0;
    std::vector<int> dealPasses;
    int largestTable = 0;
    int kinds[2][3] = {}; // moves played, by player and kind
    bool consistent = true;
};

// chooseHuman is given the game and the allowed moves and returns an index into those moves. play
// returns a value, so its own checks are EXPECT and the log comes back even when one fails.
template <typename ChooseHuman> MatchLog play(unsigned seed, ChooseHuman&& chooseHuman) {
    MatchLog log;
    Gioco g{};
    partita::playMatch(
        g, seed, chooseHuman, [&](const Gioco& now, Event e, int pass, const MossaScelta* move) {
            switch (e) {
            case Event::deal:
                log.dealPasses.push_back(pass);
                break;
            case Event::humanMove:
                ++log.humanMoves;
                // move is read only for the two move events, not for a deal. Its tipo is used as
                // an index here, so it must lie in 0 to 2.
                ++log.kinds[partita::human][move->tipo];
                break;
            case Event::computerMove:
                ++log.computerMoves;
                ++log.kinds[partita::computer][move->tipo];
                break;
            }
            if (now.tavolo.n > log.largestTable) {
                log.largestTable = now.tavolo.n;
            }
            if (log.consistent) {
                expectConsistent(now, e == Event::deal ? "after a deal" : "after a move", seed,
                                 pass);
                // After the first failure the checks stop, or one broken state would be reported
                // again at every later event of the match.
                log.consistent = !testing::Test::HasFatalFailure();
            }
        });
    EXPECT_EQ(g.mazzo.n, 0) << "seed " << seed;
    EXPECT_EQ(g.giocatore[0].carte.n, 0) << "seed " << seed;
    EXPECT_EQ(g.giocatore[1].carte.n, 0) << "seed " << seed;
    return log;
}

TEST(Partita, RandomHumanMatchesKeepEveryRule) {
    constexpr unsigned matches = 5000;
    // A deal comes every third pass. The opening hands are not logged as an event, so 18 passes
    // give five deals and none at pass 1.
    const std::vector<int> expectedDeals{4, 7, 10, 13, 16};
    int kinds[2][3] = {};
    for (unsigned seed = 1; seed <= matches; ++seed) {
        std::mt19937 human(seed);
        const MatchLog log = play(seed, [&](const Gioco&, const partita::AllowedMoves& allowed) {
            // The distribution includes both ends, so n moves give 0 to n - 1; there must be at
            // least one allowed move.
            return std::uniform_int_distribution<int>(0, allowed.n - 1)(human);
        });
        ASSERT_TRUE(log.consistent);
        ASSERT_EQ(log.humanMoves, 18) << "seed " << seed;
        ASSERT_EQ(log.computerMoves, 18) << "seed " << seed;
        ASSERT_EQ(log.dealPasses, expectedDeals) << "seed " << seed;
        for (int p = 0; p < 2; ++p) {
            for (int k = 0; k < 3; ++k) {
                kinds[p][k] += log.kinds[p][k];
            }
        }
    }
    // The matches must have exercised every move of both players, or they prove little.
    for (int p = 0; p < 2; ++p) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_GT(kinds[p][k], 1000) << "player " << p << ", kind " << k;
        }
    }
}

TEST(Partita, ALeavingHumanTakesTheTablePastTwentyTwoAndPlaysOn) {
    // Found by playing seeds 1, 2, 3... with this human until the table first held more than
    // 22 cards (about one seed in 1,700 does); a seed's order is that of glibc's rand().
    constexpr unsigned seed = 620;
    const MatchLog log = play(seed, [](const Gioco&, const partita::AllowedMoves& allowed) {
        int k = 0;
        // The search has no bound of its own: it relies on a leave being among the allowed moves
        // at every turn.
        while (allowed.move[k].tipo != mossaLascia) {
            ++k;
        }
        return k; // slot 0's leave
    });
    EXPECT_TRUE(log.consistent);
    EXPECT_GT(log.largestTable, 22);
    EXPECT_EQ(log.kinds[partita::human][mossaLascia], 18);
    EXPECT_EQ(log.humanMoves, 18);
    EXPECT_EQ(log.computerMoves, 18);
}

} // namespace
