// Opens the window and prints each key code getch() returns, one "key N" line each after a
// "shown" line, until Esc; then ends with status 0.
#include "display/bgi/console.h"
#include "display/schermo.h"

#include <cstdio>

int main() {
    inizializzaGrafica();
    delay(1); // presents the frame before saying so
    std::printf("shown\n");
    std::fflush(stdout);
    for (;;) {
        const int code = getch();
        std::printf("key %d\n", code);
        std::fflush(stdout);
        if (code == 27) {
            return 0;
        }
    }
}
