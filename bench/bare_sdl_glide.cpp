// The baseline of the window's glide: a bare SDL program that shows the same changed
// rectangles as often as the game's glide does, and does nothing else. In a window of the
// given size (the game's, as bench_sdl_timing prints it), SDL's window surface: each 7 ms the
// rectangle of the last frame and this one's text, at the picture's whole scale, filled and
// sent, then SDL_Delay to the frame's end with the events handled. Five glides of 120 frames:
//   bench_bare_sdl_glide WIDTH HEIGHT
// prints, as min, median and max over the glides, bare_glide_ratio (against 840 ms),
// bare_glide_cpu_percent (this process's CPU over the glide's wall time) and, with
// BENCH_SERVER_PIDS set, bare_glide_server_cpu_percent (the display server's).
#include "support/glide_costs.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    // On X11 SDL's own framebuffer (a MIT-SHM image), as the game draws into an image of its
    // own there, not a GL texture's; Wayland has only the texture's, which the game uses too.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_Window* window = SDL_CreateWindow("bare glide", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    // The game's picture in the window: its largest whole scale, centred.
    const int scale = std::max(1, std::min(width / 640, height / 480));
    const int left = (width - 640 * scale) / 2;
    const int top = (height - 480 * scale) / 2;
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    const Uint32 yellow = SDL_MapRGB(surface->format, 255, 255, 85);
    SDL_FillRect(surface, nullptr, black);
    SDL_UpdateWindowSurface(window);
    GlideCosts costs;
    for (int run = 0; run < 5; ++run) {
        costs.begin();
        for (int i = 0; i < 120; ++i) {
            // The text "winner" at size 6 (288 x 48) moved one pixel right: what the game's
            // frame changes.
            const SDL_Rect changed{left + (29 + i) * scale, top + 300 * scale, 289 * scale,
                                   48 * scale};
            const SDL_Rect text{left + (30 + i) * scale, top + 300 * scale, 288 * scale,
                                48 * scale};
            SDL_FillRect(surface, &changed, black);
            SDL_FillRect(surface, &text, yellow);
            SDL_UpdateWindowSurfaceRects(window, &changed, 1);
            const Uint64 frameEnd = SDL_GetTicks64() + 7;
            for (Uint64 now = SDL_GetTicks64(); now < frameEnd; now = SDL_GetTicks64()) {
                SDL_Event event;
                while (SDL_PollEvent(&event) != 0) {
                }
                SDL_Delay(static_cast<Uint32>(frameEnd - now));
            }
        }
        costs.end();
    }
    costs.print("bare_");
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
