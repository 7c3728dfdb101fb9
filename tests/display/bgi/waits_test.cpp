/*
 * Checks the program's waits, delay() and getch(), against a headless backend whose clock moves
 * only by scripted work and waiting, so that times can be compared to the millisecond. Keys,
 * window chords and a close are scripted first, and the waits then meet them in order. Both waits
 * also show the frame drawn so far. Consecutive delays share a schedule, the previous deadline,
 * which a key wait breaks. A script with nothing left makes getch() throw, so a test has to queue
 * its keys before it reads them.
 */
#include "display/bgi/waits.h"
#include "support/headless.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

using Waits = HeadlessTest;

TEST_F(Waits, KeysComeInTheOrderTyped) {
    // The 0 and the 72 after it are read by two calls, like an extended key, and the 0 is handed
    // over as a key and not taken for "nothing typed".
    backend.type({'a', 0, 72, 27});
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 72);
    EXPECT_EQ(getch(), 27);
}

TEST_F(Waits, DelayWaitsItsWholeTimeFromTheCallAndKeepsKeysTypedMeanwhile) {
    backend.typeAt(100, 'x');
    // The two delays end at 2507, so this key is still to come and the second getch() has to wait
    // 93 ms for it.
    backend.typeAt(2600, 'y');
    const auto start = backend.now();
    delay(2500);
    EXPECT_EQ(backend.now() - start, 2500u);
    delay(7);
    EXPECT_EQ(backend.sleeps(), (std::vector<std::uint64_t>{2500, 7}));
    EXPECT_EQ(getch(), 'x') << "typed during the first delay";
    EXPECT_EQ(getch(), 'y') << "arrives later, while getch waits";
    EXPECT_EQ(backend.now(), 2600u);
}

// A delay's deadline is the previous deadline plus its length if the call comes at most 4 ms after
// that deadline, otherwise the call plus its length. For example, a delay due at 7 lands at 8:
// after 3 ms of drawing the call is at 11, 4 past, and the next ends at 14; after 4 ms it is at
// 12, 5 past, and the next ends at 19.
TEST_F(Waits, ADelaySoonAfterThePreviousDeadlineCountsFromItUpToFourMsAndNeverAfterAStall) {
    struct Step {
        std::uint64_t workBefore;
        unsigned ms;
    };
    struct Case {
        const char* what;
        std::vector<std::uint64_t> late;
        std::vector<Step> steps;
        // Where each delay ends on the clock, from 0.
        std::vector<std::uint64_t> ends;
    };
    const std::vector<Case> cases = {
        {"on time, as on a desktop: each from its call", {}, {{0, 7}, {0, 7}, {0, 7}}, {7, 14, 21}},
        {"a glide's late frames made up by the next",
         {1, 0, 1, 1, 0, 2, 0},
         {{0, 7}, {0, 7}, {0, 7}, {0, 7}, {0, 7}, {0, 7}, {0, 7}},
         {8, 14, 22, 29, 35, 44, 49}},
        {"the program's drawing between keeps the schedule",
         {},
         {{0, 7}, {1, 7}, {2, 7}, {1, 7}},
         {7, 14, 21, 28}},
        {"a late frame and drawing after it, up to the bound", {1, 0}, {{0, 7}, {3, 7}}, {8, 14}},
        {"late and drawing past the bound: from the call", {1, 0}, {{0, 7}, {4, 7}}, {8, 19}},
        {"five ms of work is a computation: from the call", {}, {{0, 7}, {5, 7}}, {7, 19}},
        {"four ms late is made up", {4, 0}, {{0, 7}, {0, 7}}, {11, 14}},
        {"five ms late is past the bound: from the call", {5, 0}, {{0, 7}, {0, 7}}, {12, 19}},
        {"a stall (a hidden page) is not rushed after",
         {500, 0},
         {{0, 7}, {0, 7}, {0, 7}},
         {507, 514, 521}},
        {"a delay already made up returns at once, and the next still follows",
         {2, 0},
         {{0, 7}, {0, 1}, {0, 7}},
         {9, 9, 15}},
        {"a long delay after a glide's frame", {1, 0}, {{0, 7}, {0, 2500}}, {8, 2507}},
        {"a long delay after work is whole", {1, 0}, {{0, 7}, {5, 2500}}, {8, 2513}},
    };
    for (const Case& c : cases) {
        // A new backend for each case starts the clock at 0, so that the ends can be written as
        // plain times and no deadline carries over from the case before.
        HeadlessBackend run;
        useBackend(&run);
        int driver = DETECT;
        int mode = 0;
        initgraph(&driver, &mode, TARPOLINO_FONT_DIR);
        // Gives the lateness of the sleeps in turn. A delay whose deadline has already passed does
        // not sleep and uses none up: with {2, 0} the 1 ms delay, due at 8, returns at 9, and the
        // 0 goes to the third.
        run.landLate(c.late);
        std::vector<std::uint64_t> ends;
        for (const Step& step : c.steps) {
            run.work(step.workBefore);
            delay(step.ms);
            ends.push_back(run.now());
        }
        EXPECT_EQ(ends, c.ends) << c.what;
    }
}

TEST_F(Waits, ADelayAfterAKeyWaitCountsFromItsCall) {
    // The key is already queued: getch answers in the ms the delay ended, and the next delay
    // still waits its whole time.
    backend.landLate({1});
    // The first delay lands at 8, after this key. Counted from the old deadline of 7, the second
    // delay would end at 14, after only 6 ms.
    backend.typeAt(3, 'k');
    delay(7);
    EXPECT_EQ(getch(), 'k');
    const auto start = backend.now();
    delay(7);
    EXPECT_EQ(backend.now() - start, 7u);
}

TEST_F(Waits, KeysTypedDuringADelayQueueFifteenAtMost) {
    // A key held for 1.5 s while the program sleeps repeats 23 times; a function key then
    // arrives as a pair, and a last key after it.
    for (int i = 0; i < 23; ++i) {
        // The repeats run from 100 to 1530. The fifteenth, at 1010, fills the queue and the last
        // eight are lost.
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
    // The script is used up as well, so the throw shows that neither half of the pair was queued;
    // a lone 59 would have been read as an ordinary key.
    EXPECT_THROW(getch(), std::runtime_error) << "the rest were dropped, the pair whole";

    // Read, the queue takes keys again: 14 more and the pair fill it, and 'x' is dropped.
    for (int i = 0; i < 14; ++i) {
        backend.typeAt(3000 + i, 'M');
    }
    // The pair takes a single place, the fifteenth, although it is read by two calls: hence 16
    // reads below from a queue of fifteen keys.
    backend.typeAt(3100, 0);
    backend.typeAt(3100, 59);
    backend.typeAt(3200, 'x');
    delay(1000);
    read.clear();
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
    // Samples the one pixel that the test draws. Exactly two entries mean that drawing alone
    // presents nothing.
    backend.onPresent = [&](const Framebuffer& f) { shown.push_back(f.at(5, 5)); };
    setcolor(4);
    line(5, 5, 5, 5);
    delay(7);
    setcolor(1);
    line(5, 5, 5, 5);
    backend.type({' '});
    getch();
    EXPECT_EQ(shown, (std::vector<std::uint8_t>{4, 1}));
}

TEST_F(Waits, AScriptThatRunsOutFailsInsteadOfHanging) {
    backend.type({'1'});
    getch();
    // record_keeping_test.cpp relies on this throw to end its runs at the question the program
    // waits on.
    EXPECT_THROW(getch(), std::runtime_error);
}

TEST_F(Waits, AltEnterTogglesFullscreenOncePerPressAndIsNoKey) {
    backend.pressChord(WindowChord::fullscreen);
    backend.pressChord(WindowChord::fullscreen, true);
    backend.pressChord(WindowChord::fullscreen, true);
    backend.type({'a'});
    // Lies behind 'a', so the first getch() returns without meeting it and the count is still 1
    // there.
    backend.pressChord(WindowChord::fullscreen);
    backend.type({'b'});
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(backend.fullscreenToggles(), 1) << "a held key's repeats toggle nothing";
    EXPECT_EQ(getch(), 'b');
    EXPECT_EQ(backend.fullscreenToggles(), 2);
}

using WaitsDeathTest = HeadlessTest;

TEST_F(WaitsDeathTest, ClosingTheWindowEndsTheProgramWithStatusZero) {
#if GTEST_HAS_DEATH_TEST
    backend.type({'1'});
    backend.closeWindow();
    // Queued behind the close, to show that the second getch() ends the program and does not skip
    // ahead to a later key.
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
