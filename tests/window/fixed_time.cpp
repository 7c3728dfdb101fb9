// Preloaded by the window tests so that a window and a headless run deal the same cards.
#include <ctime>

extern "C" std::time_t time(std::time_t* t) {
    constexpr std::time_t fixed = 1000000000;
    if (t != nullptr) {
        *t = fixed;
    }
    return fixed;
}
