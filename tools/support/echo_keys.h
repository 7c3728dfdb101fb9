// For the window tests: shows the frame, says "shown", then prints "key N" for each key code
// getch() returns, until Esc.
#pragma once

#include "display/bgi/console.h"

#include <cstdio>

inline void echoKeys() {
    delay(1); // presents the frame before saying so
    std::printf("shown\n");
    std::fflush(stdout);
    for (;;) {
        const int code = getch();
        std::printf("key %d\n", code);
        std::fflush(stdout);
        if (code == 27) {
            return;
        }
    }
}
