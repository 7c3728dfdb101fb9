#include "display/ports/sdl/display_wait.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>

namespace {

using Clock = DisplayWait::Clock;
using std::chrono::milliseconds;

// A pipe standing for the display's connection: its read end is watched, a byte written to it is
// the display's answer.
class Connection {
  public:
    Connection() {
        if (pipe(ends_.data()) != 0) {
            ends_ = {-1, -1};
        }
    }
    ~Connection() {
        for (const int end : ends_) {
            if (end >= 0) {
                close(end);
            }
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int watched() const { return ends_[0]; }
    bool answer() const { return write(ends_[1], "x", 1) == 1; }
    bool read() const {
        char byte = 0;
        return ::read(ends_[0], &byte, 1) == 1;
    }

  private:
    std::array<int, 2> ends_{};
};

} // namespace

// What the display sends ends the wait long before its deadline, and a deadline already past
// ends it at once, whatever the connection; a hang here is the fault.
TEST(DisplayWait, EndsAtTheDisplaysAnswerOrAPastDeadline) {
    DisplayWait wait;
    wait.open();
    Connection connection;
    ASSERT_GE(connection.watched(), 0);
    ASSERT_TRUE(connection.answer());
    const Clock::time_point far = Clock::now() + std::chrono::minutes(10);
    wait.until(connection.watched(), far);
    EXPECT_LT(Clock::now(), far);
    ASSERT_TRUE(connection.read());
    wait.until(connection.watched(), Clock::now() - milliseconds(5));
}

// A wait never ends before its deadline while the display is silent, even after a wait that
// the display ended early left the timer of that one running out unread, and after one whose
// timer fired.
TEST(DisplayWait, NeverEndsEarlyOnAnEarlierWaitsTimer) {
    DisplayWait wait;
    wait.open();
    Connection connection;
    ASSERT_GE(connection.watched(), 0);
    ASSERT_TRUE(connection.answer());
    wait.until(connection.watched(), Clock::now() + milliseconds(1));
    ASSERT_TRUE(connection.read());
    wait.until(connection.watched(), Clock::now() + milliseconds(2));
    for (int i = 0; i < 3; ++i) {
        const Clock::time_point deadline = Clock::now() + milliseconds(20);
        wait.until(connection.watched(), deadline);
        EXPECT_GE(Clock::now(), deadline) << "wait " << i;
    }
}
