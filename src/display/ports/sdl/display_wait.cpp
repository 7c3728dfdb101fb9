#include "display/ports/sdl/display_wait.h"

#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

void DisplayWait::open() {
    if (timer_ < 0) {
        timer_ = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    }
}

DisplayWait::~DisplayWait() {
    if (timer_ >= 0) {
        ::close(timer_);
    }
}

void DisplayWait::until(int connection, Clock::time_point deadline) {
    // steady_clock is CLOCK_MONOTONIC: the timer is set to the deadline itself, not to a time
    // from now. A time of zero would disarm it instead; one already past fires at once. Setting
    // the timer also clears what it counted before, so it is never read.
    const auto since = std::max<long long>(
        1,
        std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count());
    itimerspec at{};
    at.it_value.tv_sec = static_cast<time_t>(since / 1'000'000'000);
    at.it_value.tv_nsec = static_cast<long>(since % 1'000'000'000);
    timerfd_settime(timer_, TFD_TIMER_ABSTIME, &at, nullptr);
    pollfd watched[2] = {{timer_, POLLIN, 0}, {connection, POLLIN, 0}};
    while (poll(watched, 2, -1) < 0 && errno == EINTR) {
    }
}
