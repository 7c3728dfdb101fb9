// Timing and idle cost of the SDL window, run under a display (Xvfb in CI):
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench_sdl_timing
// The figures are those of support/timing.h.
#include "display/schermo.h"
#include "support/timing.h"

#include <SDL.h>

int main() {
    inizializzaGrafica();
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(SDL_GetRenderer(SDL_GetWindowFromID(1)), &info) == 0) {
        std::printf("renderer: %s\n", info.name);
    }
    timing::run([] {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.text[0] = 'x';
        SDL_PushEvent(&event);
    });
    return 0;
}
