// The Windows port's clock and waits: the performance counter, a high-resolution waitable timer
// that window messages interrupt, and the system's own sleep, finer than a millisecond.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

class Win32Timer {
  public:
    Win32Timer() = default;
    ~Win32Timer();
    Win32Timer(const Win32Timer&) = delete;
    Win32Timer& operator=(const Win32Timer&) = delete;

    // Starts the clock; false, with `error` told why, when the system gives no timer.
    bool open(std::string& error);
    // Milliseconds since open().
    std::uint64_t now() const;
    // Until a message is in the thread's queue or the clock reaches `deadline` (ms; UINT64_MAX
    // for no deadline). A timer may end a millisecond or so late. True when the clock ended it.
    bool waitForMessages(std::uint64_t deadline);
    // waitForMessages(deadline) and, when the clock ended it, sleepUntil(end): one wait, with
    // the messages that come in its last stretch left in the queue.
    void waitForMessagesThenSleep(std::uint64_t deadline, std::uint64_t end);
    // Until the clock reaches `deadline` (ms), on the performance counter.
    void sleepUntil(std::uint64_t deadline);

  private:
    // What is left until `deadline`, in 100 ns units rounded up; 0 once it has passed.
    std::int64_t hundredNanosecondsUntil(std::uint64_t deadline) const;
    std::int64_t ticks() const;

    HANDLE timer_ = nullptr;
    bool periodRaised_ = false;
    LARGE_INTEGER frequency_{};
    LARGE_INTEGER start_{};
};
