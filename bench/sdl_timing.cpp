// Timing and idle cost of the SDL window, run under a display (bench/desktop_window.sh runs it
// at window scales 1 to 4):
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench_sdl_timing
// (a) the winner screen's glide, 5 times: 120 frames of size-6 text drawn, delay(7), erased; the
//     nominal time is 840 ms. Each frame's present is timed on its own (a delay(0) right after
//     the drawing shows the frame and waits for nothing), in wall and CPU time.
// (b) CPU time (user + system, all threads) spent in delay(2500) and in a getch() that waits 5 s
//     for a key.
// Each figure is printed as its minimum, median and maximum.
#include "display/bgi/console.h"
#include "display/bgi/graphics.h"
#include "display/schermo.h"

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double cpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void summary(const char* what, std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::printf("%s %.3f %.3f %.3f\n", what, values.front(), values[values.size() / 2],
                values.back());
}

struct Glides {
    std::vector<double> ratio;
    std::vector<double> presentWall;
    std::vector<double> presentCpu;
};

void glide(Glides& g) {
    constexpr int frames = 120;
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 6);
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        setcolor(14);
        outtextxy(30 + i, 300, "winner");
        const double cpu = cpuMs();
        const auto presentStart = Clock::now();
        delay(0);
        g.presentWall.push_back(msSince(presentStart));
        g.presentCpu.push_back(cpuMs() - cpu);
        delay(7);
        setcolor(0);
        outtextxy(30 + i, 300, "winner");
    }
    g.ratio.push_back(msSince(start) / 840.0);
}

// CPU time over wall time, in per cent of one core.
double idleDelay() {
    const double cpu = cpuMs();
    const auto start = Clock::now();
    delay(2500);
    return (cpuMs() - cpu) / msSince(start) * 100.0;
}

// The key arrives from another thread, as typed text, 5 s into the wait.
double idleGetch() {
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
    return spent / wall * 100.0;
}

} // namespace

int main() {
    inizializzaGrafica();
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(1), &width, &height);
    std::printf("window %dx%d\n", width, height);
    Glides g;
    for (int run = 0; run < 5; ++run) {
        glide(g);
    }
    summary("glide_ratio", g.ratio);
    summary("present_wall_ms", g.presentWall);
    summary("present_cpu_ms", g.presentCpu);
    std::vector<double> delays;
    for (int run = 0; run < 3; ++run) {
        delays.push_back(idleDelay());
    }
    summary("delay_cpu_percent", delays);
    std::vector<double> getches;
    for (int run = 0; run < 3; ++run) {
        getches.push_back(idleGetch());
    }
    summary("getch_cpu_percent", getches);
    return 0;
}
