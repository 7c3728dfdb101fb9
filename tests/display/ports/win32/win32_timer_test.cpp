#include "display/ports/win32/win32_timer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Win32TimerTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(timer_.open(error)) << error;
        // The thread's message queue, made by its first look.
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    }
    void TearDown() override {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    static bool messageWaits() {
        MSG message;
        return PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE) != 0;
    }

    Win32Timer timer_;
};

// With no message the one wait lasts to its end, the timer's stretch and then the sleep's.
TEST_F(Win32TimerTest, WithoutAMessageTheOneWaitEndsNoSoonerThanItsEnd) {
    for (const int timerMs : {0, 1, 5, 20}) {
        const std::uint64_t deadline = timer_.now() + timerMs;
        const std::uint64_t end = deadline + 2;
        timer_.waitForMessagesThenSleep(deadline, end);
        EXPECT_GE(timer_.now(), end) << "timer " << timerMs << " ms";
    }
}

// A message in the queue ends the wait at once, far from its deadline, and stays there for the
// look that follows.
TEST_F(Win32TimerTest, AMessageEndsTheOneWaitWithoutItsSleep) {
    ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_USER, 0, 0));
    const std::uint64_t deadline = timer_.now() + 60'000;
    timer_.waitForMessagesThenSleep(deadline, deadline + 2);
    EXPECT_LT(timer_.now(), deadline);
    EXPECT_TRUE(messageWaits());
}

TEST_F(Win32TimerTest, TheTimersWaitSaysWhetherTheClockEndedIt) {
    EXPECT_TRUE(timer_.waitForMessages(timer_.now() + 3));
    ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_USER, 0, 0));
    EXPECT_FALSE(timer_.waitForMessages(timer_.now() + 60'000));
}

} // namespace
