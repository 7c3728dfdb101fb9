// Timing and idle cost of the SDL window, run under a display (bench/desktop_window.sh runs it
// at window scales 1 to 4):
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench_sdl_timing
// The Windows build makes it bench_windows_timing.exe, for the Win32 window (bench/README.md),
// which first prints the time from the process's creation to its first frame.
// (a) the winner screen's glide, 5 times: 120 frames of size-6 text drawn, delay(7), erased; the
//     nominal time is 840 ms. Each frame's present is timed on its own (a delay(0) right after
//     the drawing shows the frame and waits for nothing), in wall and CPU time.
// (b) CPU time (user + system, all threads) spent in delay(2500) and in a getch() that waits 5 s
//     for a key.
// (c) a full-frame present: every pixel changed (the frame filled with another colour), 20 times.
// With --fullscreen (the SDL window, with a window manager to grant it) all of it fullscreen.
// With --speak the backend is handed sentences meanwhile, as the game's screens hand them: a
// question as each glide and delay starts, a report with each glide frame and after the
// question of each delay (bench/desktop_speech.sh runs it with speech on and off).
// CPU is this process's and, where BENCH_SERVER_PIDS names them, the display servers' (on Windows
// under Wine the wineserver's and the X server's), as bench/support/process_cpu.h reads them.
// Each figure is printed as its minimum, median and maximum; on Linux the peak memory last.
#include "display/bgi/backend.h"
#include "display/bgi/graphics.h"
#include "display/schermo.h"
#include "support/glide_costs.h"

// bench/desktop_window.sh and bench/windows_window.sh build it with earlier trees too: before
// the waits had a header of their own, and before the layer spoke.
#if __has_include("display/bgi/waits.h")
#include "display/bgi/waits.h"
#else
#include "display/bgi/console.h"
#endif

#ifdef _WIN32
#include <windows.h>
#else
#include <SDL.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

bool speaking = false;

#if __has_include("display/bgi/speech.h")
void speak(const char* sentence, Speech kind) {
    if (speaking) {
        defaultBackend().speak(sentence, kind);
    }
}
#else
enum class Speech { question, report };

void speak(const char* /*sentence*/, Speech /*kind*/) {}
#endif

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

#ifdef _WIN32
double msSinceCreation() {
    FILETIME created, exited, kernel, user, now;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimePreciseAsFileTime(&now);
    return fileTimeMs(now) - fileTimeMs(created);
}

// A present's CPU, read within the glide's frames: the system's own count, which costs nothing.
double presentCpuMs() {
    return processTimesMs();
}

HWND theWindow() {
    return FindWindowW(L"IlTarpolino", nullptr);
}

void typeX() {
    PostMessageW(theWindow(), WM_CHAR, 'x', 1);
}
#else
double presentCpuMs() {
    return ownCpuMs();
}

void typeX() {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.text[0] = 'x';
    SDL_PushEvent(&event);
}
#endif

struct Glides {
    GlideCosts costs;
    std::vector<double> presentWall;
    std::vector<double> presentCpu;
};

void glide(Glides& g) {
    constexpr int frames = 120;
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 6);
    g.costs.begin();
    speak("Hai vinto! Premi un tasto per continuare", Speech::question);
    for (int i = 0; i < frames; ++i) {
        setcolor(14);
        outtextxy(30 + i, 300, "winner");
        speak("Il computer prende il 7 di cuori", Speech::report);
        const double cpu = presentCpuMs();
        const auto presentStart = Clock::now();
        delay(0);
        g.presentWall.push_back(msSince(presentStart));
        g.presentCpu.push_back(presentCpuMs() - cpu);
        delay(7);
        setcolor(0);
        outtextxy(30 + i, 300, "winner");
    }
    g.costs.end();
}

// The frame filled with colour 1 and 2 in turn, each shown by a delay(0) timed on its own.
std::vector<double> fullPresents() {
    std::vector<double> wall;
    for (int i = 0; i < 20; ++i) {
        setcolor(1 + i % 2);
        for (int y = 0; y < 480; ++y) {
            line(0, y, 639, y);
        }
        const auto start = Clock::now();
        delay(0);
        wall.push_back(msSince(start));
    }
    setcolor(0);
    for (int y = 0; y < 480; ++y) {
        line(0, y, 639, y);
    }
    delay(0);
    return wall;
}

// The wall time of a delay(2500), and its CPU time over that, in per cent of one core.
void idleDelay(std::vector<double>& wall, std::vector<double>& cpuPercent) {
    const double cpu = ownCpuMs();
    const auto start = Clock::now();
    speak("Tocca a te: 1: 7 di cuori, 2: 3 di picche, 3: 10 di fiori", Speech::question);
    speak("Sul tavolo: 5 di quadri, 1 di cuori", Speech::report);
    delay(2500);
    wall.push_back(msSince(start));
    cpuPercent.push_back((ownCpuMs() - cpu) / wall.back() * 100.0);
}

// The key arrives from another thread, as typed text, 5 s into the wait.
double idleGetch() {
    // Read before the typist starts: where the count is of the threads there now (under Wine),
    // its time would leave the sum with it.
    const double cpu = ownCpuMs();
    std::thread typist([] {
        std::this_thread::sleep_for(std::chrono::seconds(5));
        typeX();
    });
    const auto start = Clock::now();
    const int key = getch();
    const double wall = msSince(start);
    const double spent = ownCpuMs() - cpu;
    typist.join();
    if (key != 'x') {
        std::printf("getch returned %d instead of the pushed key\n", key);
    }
    return spent / wall * 100.0;
}

} // namespace

int main(int argc, char** argv) {
    // initgraph shows the first frame before it returns.
    inizializzaGrafica();
    speaking = argc == 2 && std::string_view(argv[1]) == "--speak";
#ifndef _WIN32
    if (argc == 2 && std::string_view(argv[1]) == "--fullscreen") {
        SDL_SetWindowFullscreen(SDL_GetWindowFromID(1), SDL_WINDOW_FULLSCREEN_DESKTOP);
        // The window manager's answer, and the repaint at the new size.
        delay(1000);
    }
#else
    (void)argc;
    (void)argv;
#endif
#ifdef _WIN32
    std::printf("startup_to_first_frame_ms %.3f\n", msSinceCreation());
    RECT client{};
    GetClientRect(theWindow(), &client);
    const int width = client.right;
    const int height = client.bottom;
#else
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(1), &width, &height);
#endif
    std::printf("window %dx%d\n", width, height);
    Glides g;
    for (int run = 0; run < 5; ++run) {
        glide(g);
    }
    g.costs.print("");
    summary("present_wall_ms", g.presentWall);
    summary("present_cpu_ms", g.presentCpu);
    std::vector<double> delayWall;
    std::vector<double> delayCpu;
    for (int run = 0; run < 3; ++run) {
        idleDelay(delayWall, delayCpu);
    }
    summary("delay_wall_ms", delayWall);
    summary("delay_cpu_percent", delayCpu);
    std::vector<double> getches;
    for (int run = 0; run < 3; ++run) {
        getches.push_back(idleGetch());
    }
    summary("getch_cpu_percent", getches);
    summary("full_present_wall_ms", fullPresents());
#ifndef _WIN32
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::printf("vmhwm_mib %.1f\n", std::stod(line.substr(6)) / 1024);
        }
    }
#endif
    return 0;
}
