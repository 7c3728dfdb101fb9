// Linked into a program, or preloaded into the real one, it replaces the C library's time().
#include "fixed_clock.h"

namespace {
std::time_t seconds = 1000000000;
} // namespace

void setClock(std::time_t s) {
    seconds = s;
}

extern "C" std::time_t time(std::time_t* t) {
    if (t != nullptr) {
        *t = seconds;
    }
    return seconds;
}
