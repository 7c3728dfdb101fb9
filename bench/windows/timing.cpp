// Timing and idle cost of the Win32 window, run under Wine in a display (see bench/README.md):
// first the time from the process's creation to its first frame on screen, then the figures of
// support/timing.h.
#include "../support/timing.h"
#include "display/schermo.h"

#include <windows.h>

namespace {
double msSinceCreation() {
    FILETIME created, exited, kernel, user, now;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimePreciseAsFileTime(&now);
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return static_cast<double>(ticks(now) - ticks(created)) / 10000.0;
}
} // namespace

int main() {
    // initgraph shows the first frame before it returns.
    inizializzaGrafica();
    std::printf("start-up to the first frame: %.1f ms\n", msSinceCreation());
    timing::run([] {
        PostMessageW(FindWindowW(L"IlTarpolino", nullptr), WM_CHAR, 'x', 1);
    });
    return 0;
}
