/*
 * Holds GlibcRandom to the numbers of the C library's rand, first against fixed values and then,
 * when built with glibc, against the library itself over 1000 draws per seed. The helper draws
 * takes its generator by value, so the caller's generator does not advance.
 */
#include "rules/casuale.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace {

std::vector<int> draws(GlibcRandom g, int count) {
    std::vector<int> out;
    for (int k = 0; k < count; ++k) {
        out.push_back(g.next());
    }
    return out;
}

} // namespace

TEST(GlibcRandom, GivesGlibcsKnownSequence) {
    // glibc's rand() after srand(12345), and after no srand at all (seed 1).
    EXPECT_EQ(draws(GlibcRandom(12345), 3), (std::vector<int>{383100999, 858300821, 357768173}));
    EXPECT_EQ(draws(GlibcRandom(), 3), (std::vector<int>{1804289383, 846930886, 1681692777}));
    // Seed 0 is taken as 1.
    EXPECT_EQ(draws(GlibcRandom(0), 50), draws(GlibcRandom(1), 50));
}

TEST(GlibcRandom, ReseedingStartsTheSequenceAgain) {
    GlibcRandom g(7);
    const std::vector<int> first = draws(g, 20);
    // draws worked on a copy, so g still stands at its start; this step moves it and gives the
    // reseeding something to undo.
    g.next();
    g.seed(7);
    EXPECT_EQ(draws(g, 20), first);
}

#ifdef __GLIBC__
TEST(GlibcRandom, EqualsTheCLibrarysRandForEverySeedKind) {
    // Small, clock-like, past 2^31 (a negative first word).
    for (unsigned seed : {0u, 1u, 2u, 99u, 1766400000u, 2147483648u, 3000000000u, UINT_MAX}) {
        std::srand(seed);
        std::vector<int> expected;
        for (int k = 0; k < 1000; ++k) {
            expected.push_back(std::rand());
        }
        EXPECT_EQ(draws(GlibcRandom(seed), 1000), expected) << seed;
    }
}
#endif
