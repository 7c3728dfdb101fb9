/*
 * Drives the blocking calls getch and delay against a headless backend whose key presses and
 * window events are scripted by the test. Events are queued first, then the calls consume them,
 * and the tests read the clock, the recorded sleeps, the shown frames and the toggle count. When
 * no scripted key is left, getch throws, so one read too many fails rather than blocks.
 */
#include "display/bgi/waits.h"
#include "support/headless.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

using Waits = HeadlessTest;

TEST_F(Waits, KeysComeInTheOrderTyped) {
    backend.type({'a', 0, 72, 27});
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 72);
    EXPECT_EQ(getch(), 27);
}

TEST_F(Waits, DelayWaitsItsWholeTimeFromTheCallAndKeepsKeysTypedMeanwhile) {
    backend.typeAt(100, 'x');
    backend.typeAt(2600, 'y');
    const auto start = backend.now();
    // The key at 100 must not cut the wait short. The two delays end at 2507, so getch has 93 left
    // to wait for the key at 2600.
    delay(2500);
    EXPECT_EQ(backend.now() - start, 2500u);
    delay(7);
    EXPECT_EQ(backend.sleeps(), (std::vector<std::uint64_t>{2500, 7}));
    EXPECT_EQ(getch(), 'x') << "typed during the first delay";
    EXPECT_EQ(getch(), 'y') << "arrives later, while getch waits";
    EXPECT_EQ(backend.now(), 2600u);
}

TEST_F(Waits, KeysTypedDuringADelayQueueFifteenAtMost) {
    // A key held for 1.5 s while the program sleeps repeats 23 times; a function key then
    // arrives as a pair, and a last key after it.
    for (int i = 0; i < 23; ++i) {
        backend.typeAt(100 + 65 * i, 'L');
    }
    backend.typeAt(1600, 0);
    backend.typeAt(1600, 59);
    backend.typeAt(1700, 'x');
    delay(2500);
    std::vector<int> read;
    for (int i = 0; i < 15; ++i) {
        read.push_back(getch());
    }
    EXPECT_EQ(read, std::vector<int>(15, 'L'));
    EXPECT_THROW(getch(), std::runtime_error) << "the rest were dropped, the pair whole";

    // Read, the queue takes keys again: 14 more and the pair fill it, and 'x' is dropped.
    for (int i = 0; i < 14; ++i) {
        backend.typeAt(3000 + i, 'M');
    }
    backend.typeAt(3100, 0);
    backend.typeAt(3100, 59);
    backend.typeAt(3200, 'x');
    delay(1000);
    read.clear();
    // Sixteen codes come out of fifteen places: 14 letters and the pair, which counts as one key
    // press.
    for (int i = 0; i < 16; ++i) {
        read.push_back(getch());
    }
    std::vector<int> expected(14, 'M');
    expected.insert(expected.end(), {0, 59});
    EXPECT_EQ(read, expected);
    EXPECT_THROW(getch(), std::runtime_error);
}

TEST_F(Waits, EachWaitShowsTheNewFrame) {
    std::vector<std::uint8_t> shown;
    backend.onPresent = [&](const Framebuffer& f) { shown.push_back(f.at(5, 5)); };
    setcolor(4);
    line(5, 5, 5, 5);
    delay(7);
    setcolor(1);
    line(5, 5, 5, 5);
    backend.type({' '});
    // The key is already queued, yet the new frame must still be shown before getch returns.
    getch();
    EXPECT_EQ(shown, (std::vector<std::uint8_t>{4, 1}));
}

TEST_F(Waits, AScriptThatRunsOutFailsInsteadOfHanging) {
    backend.type({'1'});
    getch();
    EXPECT_THROW(getch(), std::runtime_error);
}

TEST_F(Waits, AltEnterTogglesFullscreenOncePerPressAndIsNoKey) {
    backend.pressFullscreenKey();
    backend.pressFullscreenKey(true);
    backend.pressFullscreenKey(true);
    backend.type({'a'});
    backend.pressFullscreenKey();
    backend.type({'b'});
    EXPECT_EQ(getch(), 'a');
    // The first getch stops at 'a', so the second press is not yet seen; the next read passes it
    // and brings the count to 2.
    EXPECT_EQ(backend.fullscreenToggles(), 1) << "a held key's repeats toggle nothing";
    EXPECT_EQ(getch(), 'b');
    EXPECT_EQ(backend.fullscreenToggles(), 2);
}

using WaitsDeathTest = HeadlessTest;

TEST_F(WaitsDeathTest, ClosingTheWindowEndsTheProgramWithStatusZero) {
#if GTEST_HAS_DEATH_TEST
    backend.type({'1'});
    backend.closeWindow();
    // This key lies behind the close: if the second getch returned it, the child would exit with
    // 3.
    backend.type({'2'});
    // Statuses 2 and 3 tell of a close that came too soon or was ignored.
    EXPECT_EXIT(
        {
            if (getch() != '1') {
                std::exit(2);
            }
            getch();
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
#else
    GTEST_SKIP() << "no second process to end here";
#endif
}
