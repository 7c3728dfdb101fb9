// Linked into a test-only build of the game so that a window and a headless run deal the same
// cards. time() reaches the C library through its import pointer, which this one takes the place
// of (a preload, as on Linux, does not exist here).
#include <ctime>

namespace {
__time64_t fixedTime(__time64_t* t) {
    constexpr __time64_t fixed = 1000000000;
    if (t != nullptr) {
        *t = fixed;
    }
    return fixed;
}
} // namespace

extern "C" {
decltype(&fixedTime) __imp__time64 = fixedTime;
}
