// The browser tests' key echo: graphics started as the program starts them, then the code of
// every key getch() returns, one a line, for the page to collect.
#include "display/bgi/console.h"
#include "display/bgi/graphics.h"

#include <cstdio>

int main() {
    int driver = DETECT;
    int mode = 0;
    initgraph(&driver, &mode, TARPOLINO_FONT_DIR);
    if (graphresult() != grOk) {
        return 1;
    }
    for (;;) {
        std::printf("%d\n", getch());
    }
}
