// The key tests' echo, the same on every platform: draws the window tests' scene, says "shown"
// once it is on screen, then prints "key N" for each code getch() returns. Esc ends it with
// status 0, except in a browser, where the page's test presses Esc among the other keys.
#include "display/bgi/waits.h"
#include "display/schermo.h"
#include "support/scene.h"

#include <cstdio>

int main() {
    inizializzaGrafica();
    drawScene();
    delay(1); // presents the frame before saying so
    std::printf("shown\n");
    std::fflush(stdout);
    for (;;) {
        const int code = getch();
        std::printf("key %d\n", code);
        std::fflush(stdout);
#ifndef __EMSCRIPTEN__
        if (code == 27) {
            return 0;
        }
#endif
    }
}
