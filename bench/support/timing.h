// What the window benchmarks measure, on any backend with a real clock: (a) the winner screen's
// glide, 120 frames of size-6 text drawn, delay(7), erased, nominally 840 ms; (b) CPU time (user
// + system, all threads) spent in delay(2500) and in a getch() that waits 5 s for a key.
#pragma once

#include "display/bgi/console.h"
#include "display/bgi/graphics.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace timing {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline double cpuMs() {
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ms = [](const FILETIME& t) {
        return ((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) /
               10000.0;
    };
    return ms(kernel) + ms(user);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
#endif
}

inline void glide() {
    constexpr int frames = 120;
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 6);
    double longest = 0;
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        const auto frameStart = Clock::now();
        setcolor(14);
        outtextxy(30 + i, 300, "winner");
        delay(7);
        setcolor(0);
        outtextxy(30 + i, 300, "winner");
        longest = std::max(longest, msSince(frameStart));
    }
    const double total = msSince(start);
    std::printf("glide: %d frames in %.1f ms (nominal 840, %+.2f%%), longest frame %.2f ms\n",
                frames, total, (total / 840.0 - 1.0) * 100.0, longest);
}

inline void report(const char* what, double wall, double cpu) {
    std::printf("%s: %.1f ms of wall time, %.1f ms of CPU = %.3f%% of one core\n", what, wall,
                cpu, cpu / wall * 100.0);
}

inline void idleDelay() {
    const double cpu = cpuMs();
    const auto start = Clock::now();
    delay(2500);
    report("delay(2500)", msSince(start), cpuMs() - cpu);
}

// `type` sends the key 'x' from another thread, 5 s into the wait.
inline void idleGetch(const std::function<void()>& type) {
    std::thread typist([&] {
        std::this_thread::sleep_for(std::chrono::seconds(5));
        type();
    });
    const double cpu = cpuMs();
    const auto start = Clock::now();
    const int key = getch();
    const double wall = msSince(start);
    const double spent = cpuMs() - cpu;
    typist.join();
    if (key != 'x') {
        std::printf("getch returned %d instead of the key sent\n", key);
    }
    report("getch, 5 s", wall, spent);
}

inline void run(const std::function<void()>& type) {
    for (int run = 0; run < 5; ++run) {
        glide();
    }
    for (int run = 0; run < 3; ++run) {
        idleDelay();
    }
    for (int run = 0; run < 3; ++run) {
        idleGetch(type);
    }
}

} // namespace timing
