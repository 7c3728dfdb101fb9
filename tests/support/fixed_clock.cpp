// Linked into a program, or preloaded into the real one, it replaces the C library's time().
#include "fixed_clock.h"

namespace {
std::time_t seconds = 1000000000;

std::time_t fixedTime(std::time_t* t) {
    if (t != nullptr) {
        *t = seconds;
    }
    return seconds;
}
} // namespace

void setClock(std::time_t s) {
    seconds = s;
}

#ifdef _WIN32
// There time() is inline and reaches the C library through the import pointer of _time64, which
// this one takes the place of (a preload does not exist there).
extern "C" {
decltype(&fixedTime) __imp__time64 = fixedTime;
}
#else
extern "C" std::time_t time(std::time_t* t) {
    return fixedTime(t);
}
#endif
