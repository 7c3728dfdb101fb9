// Plays the program on the headless backend with the keys given, and when they run out writes
// the screen as it stands to a PNG: what a window would show after the same keys.
//   partita_headless KEYS OUT.png
#include "display/bgi/framebuffer.h"
#include "display/ports/headless/headless_backend.h"
#include "partite.h"
#include "support/png.h"

#include <cstdio>
#include <stdexcept>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s KEYS OUT.png\n", argv[0]);
        return 2;
    }
    HeadlessBackend backend;
    backend.type(argv[1]);
    useBackend(&backend);
    Gioco g;
    try {
        partite(g);
    } catch (const std::runtime_error&) {
        // The keys have run out: the program is waiting for the next one.
    }
    return writePng(framebuffer(), argv[2]) ? 0 : 1;
}
