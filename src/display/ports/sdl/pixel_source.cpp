#include "display/ports/sdl/pixel_source.h"

#include <SDL_syswm.h>

void PixelSource::show(const PixelBuffer& source, const FrameArea& from, const FrameArea& /*to*/) {
    if (from.width == source.width && from.height == source.height) {
        SDL_UpdateWindowSurface(window_);
    } else {
        const SDL_Rect area{from.x, from.y, from.width, from.height};
        SDL_UpdateWindowSurfaceRects(window_, &area, 1);
    }
}

// The one place where the builds with and without the X11 pieces differ.
#ifdef TARPOLINO_X11
#include "display/ports/sdl/x11/sdl_x11.h"
#include "display/ports/sdl/x11/x11_pixels.h"

void handleDisplayErrors() {
    handleX11Errors();
}

std::unique_ptr<PixelSource> pixelSourceFor(SDL_Window* window, std::string_view driver) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (driver == "x11" && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE) {
        return std::make_unique<X11Pixels>(window, info.info.x11.display, info.info.x11.window);
    }
    return std::make_unique<PixelSource>(window, false);
}
#else
// SDL's and Xlib's own handling.
void handleDisplayErrors() {}

std::unique_ptr<PixelSource> pixelSourceFor(SDL_Window* window, std::string_view driver) {
    // Whether a window manager runs is not known: one is waited for a moment.
    return std::make_unique<PixelSource>(window, driver == "x11");
}
#endif
