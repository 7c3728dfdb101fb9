// The browser's timing benchmark on the canvas backend: the glide five times and delay(2500)
// three times, then a wait for a key; web/bench/bench.mjs reads the lines and measures the
// browser's CPU meanwhile.
#include "display/schermo.h"
#include "support/glide.h"

#include <cstdio>

int main() {
    inizializzaGrafica();
    std::puts("start");
    for (int run = 0; run < 5; ++run) {
        bench::glide();
    }
    std::puts("glides done");
    for (int run = 0; run < 3; ++run) {
        const auto start = bench::Clock::now();
        delay(2500);
        std::printf("delay(2500): %.2f ms\n", bench::msSince(start));
    }
    std::puts("waiting");
    getch();
}
