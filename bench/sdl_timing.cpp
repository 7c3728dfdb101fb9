// Timing and idle cost of the SDL window, run under a display (Xvfb in CI):
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench_sdl_timing
// (a) the winner screen's glide: 120 frames of size-6 text drawn, delay(7), erased; the nominal
//     time is 840 ms. (b) CPU time (user + system, all threads) spent in delay(2500) and in a
//     getch() that waits 5 s for a key.
#include "display/bgi/console.h"
#include "display/bgi/graphics.h"
#include "display/schermo.h"
#include "support/glide.h"

#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using bench::Clock;
using bench::msSince;

double cpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void report(const char* what, double wall, double cpu) {
    std::printf("%s: %.0f ms of wall time, %.1f ms of CPU = %.3f%% of one core\n", what, wall, cpu,
                cpu / wall * 100.0);
}

void idleDelay() {
    const double cpu = cpuMs();
    const auto start = Clock::now();
    delay(2500);
    report("delay(2500)", msSince(start), cpuMs() - cpu);
}

// The key arrives from another thread, as typed text, 5 s into the wait.
void idleGetch() {
    std::thread typist([] {
        std::this_thread::sleep_for(std::chrono::seconds(5));
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.text[0] = 'x';
        SDL_PushEvent(&event);
    });
    const double cpu = cpuMs();
    const auto start = Clock::now();
    const int key = getch();
    const double wall = msSince(start);
    const double spent = cpuMs() - cpu;
    typist.join();
    if (key != 'x') {
        std::printf("getch returned %d instead of the pushed key\n", key);
    }
    report("getch, 5 s", wall, spent);
}

} // namespace

int main() {
    inizializzaGrafica();
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(SDL_GetRenderer(SDL_GetWindowFromID(1)), &info) == 0) {
        std::printf("renderer: %s\n", info.name);
    }
    for (int run = 0; run < 5; ++run) {
        bench::glide();
    }
    for (int run = 0; run < 3; ++run) {
        idleDelay();
    }
    for (int run = 0; run < 3; ++run) {
        idleGetch();
    }
    return 0;
}
