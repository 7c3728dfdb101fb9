// The winner screen's glide as the timing benchmarks run it: 120 frames of size-6 text drawn,
// delay(7), erased; the nominal time is 840 ms.
#pragma once

#include "display/bgi/console.h"
#include "display/bgi/graphics.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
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

} // namespace bench
