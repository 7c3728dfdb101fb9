// Draws the window tests' scene on the headless backend and writes the frame: what the key
// echo's window must show.
//   scene_png FILE.png
#include "display/bgi/framebuffer.h"
#include "display/ports/headless/headless_backend.h"
#include "display/schermo.h"
#include "support/png.h"
#include "support/scene.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.png\n", argv[0]);
        return 2;
    }
    HeadlessBackend headless;
    useBackend(&headless);
    inizializzaGrafica();
    drawScene();
    return writePng(framebuffer(), argv[1]) ? 0 : 2;
}
