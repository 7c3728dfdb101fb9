// The SDL window's timed waits: until the display's connection has something for the program to
// read or the clock reaches the deadline, as one sleep of the kernel's on a timer of the
// monotonic clock with the connection's descriptor watched beside it. Nothing is sent to the
// display to end a wait, and nothing is polled meanwhile: SDL's own timed wait, which wakes
// itself with a message through a second connection to the X server, turned the last
// milliseconds of every wait into thousands of round trips a second.
#pragma once

#include <chrono>

class DisplayWait {
  public:
    using Clock = std::chrono::steady_clock;

    DisplayWait() = default;
    ~DisplayWait();
    DisplayWait(const DisplayWait&) = delete;
    DisplayWait& operator=(const DisplayWait&) = delete;

    // Takes the timer, once the window is up: a descriptor taken before would be one fewer for
    // the connection to the display, which says how many it lacked.
    void open();
    // False before open() and where the kernel gave no timer: the caller waits another way.
    bool ready() const { return timer_ >= 0; }
    // Returns once `connection` can be read or the clock reaches `deadline`, to its microsecond.
    void until(int connection, Clock::time_point deadline);

  private:
    int timer_ = -1;
};
