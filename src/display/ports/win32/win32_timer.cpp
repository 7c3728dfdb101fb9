#include "display/ports/win32/win32_timer.h"

#include <mmsystem.h>

namespace {
// Windows 10 1803 and later; older systems refuse it and get an ordinary timer.
constexpr DWORD highResolutionTimer = 0x00000002;
} // namespace

// The system's own sleep in 100 ns units, finer than the millisecond of Sleep() and timers.
extern "C" LONG NTAPI NtDelayExecution(BOOLEAN alertable, PLARGE_INTEGER interval);

Win32Timer::~Win32Timer() {
    if (timer_ != nullptr) {
        CloseHandle(timer_);
    }
    // Only a timeBeginPeriod that succeeded may be matched by timeEndPeriod.
    if (periodRaised_) {
        timeEndPeriod(1);
    }
}

bool Win32Timer::open(std::string& error) {
    QueryPerformanceFrequency(&frequency_);
    QueryPerformanceCounter(&start_);
    // Sleeps and timers end within a millisecond, for the whole run.
    periodRaised_ = timeBeginPeriod(1) == TIMERR_NOERROR;
    timer_ = CreateWaitableTimerExW(nullptr, nullptr, highResolutionTimer, TIMER_ALL_ACCESS);
    if (timer_ == nullptr) {
        timer_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    }
    if (timer_ == nullptr) {
        error = "no timer, error " + std::to_string(GetLastError());
        return false;
    }
    return true;
}

std::uint64_t Win32Timer::now() const {
    return static_cast<std::uint64_t>((ticks() - start_.QuadPart) * 1000 / frequency_.QuadPart);
}

bool Win32Timer::waitForMessages(std::uint64_t deadline) {
    if (deadline == UINT64_MAX) {
        MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        return false;
    }
    const std::int64_t left = hundredNanosecondsUntil(deadline);
    if (left == 0) {
        return true;
    }
    LARGE_INTEGER due{};
    due.QuadPart = -left;
    SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE);
    return MsgWaitForMultipleObjectsEx(1, &timer_, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
           WAIT_OBJECT_0;
}

// Each look at the queue is a round trip to the wineserver under Wine: the sleep follows the
// timer's wait without one.
void Win32Timer::waitForMessagesThenSleep(std::uint64_t deadline, std::uint64_t end) {
    if (waitForMessages(deadline)) {
        sleepUntil(end);
    }
}

void Win32Timer::sleepUntil(std::uint64_t deadline) {
    LARGE_INTEGER interval{};
    interval.QuadPart = -hundredNanosecondsUntil(deadline);
    if (interval.QuadPart != 0) {
        NtDelayExecution(FALSE, &interval);
    }
}

std::int64_t Win32Timer::hundredNanosecondsUntil(std::uint64_t deadline) const {
    const std::int64_t until =
        start_.QuadPart + static_cast<std::int64_t>(deadline) * frequency_.QuadPart / 1000;
    const std::int64_t left = until - ticks();
    // Rounded up so that the wait is not cut short: at 3,000,000 ticks a second, 1 tick left gives
    // 12,999,999 / 3,000,000 = 4 units, not 3.
    return left <= 0 ? 0 : (left * 10'000'000 + frequency_.QuadPart - 1) / frequency_.QuadPart;
}

std::int64_t Win32Timer::ticks() const {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}
