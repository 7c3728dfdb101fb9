// The browser's timing benchmark on the canvas backend: the winner screen's glide (120 frames of
// size-6 text drawn, delay(7), erased; nominal 840 ms) five times and delay(2500) three times,
// then a wait for a key; web/bench/bench.mjs reads the lines and measures the browser's CPU
// meanwhile.
#include "display/bgi/graphics.h"
#include "display/bgi/waits.h"
#include "display/schermo.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void glide() {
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

} // namespace

int main() {
    inizializzaGrafica();
    std::puts("start");
    for (int run = 0; run < 5; ++run) {
        glide();
    }
    std::puts("glides done");
    for (int run = 0; run < 3; ++run) {
        const auto start = Clock::now();
        delay(2500);
        std::printf("delay(2500): %.2f ms\n", msSince(start));
    }
    std::puts("waiting");
    getch();
}
