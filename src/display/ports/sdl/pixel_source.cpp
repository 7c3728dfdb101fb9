#include "display/ports/sdl/pixel_source.h"

#include "display/ports/sdl/wayland/wayland_pixels.h"

#include <SDL_syswm.h>

void PixelSource::show(const PixelBuffer& source, const FrameArea& from, const FrameArea& /*to*/) {
    if (from.width == source.width && from.height == source.height) {
        SDL_UpdateWindowSurface(window_);
    } else {
        const SDL_Rect area{from.x, from.y, from.width, from.height};
        SDL_UpdateWindowSurfaceRects(window_, &area, 1);
    }
}

namespace {

// The window's info from SDL where it is of `subsystem`.
bool windowInfo(SDL_Window* window, SDL_SYSWM_TYPE subsystem, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == subsystem;
}

// Buffers of the program's own where the compositor offers them.
std::unique_ptr<PixelSource> waylandSource(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (windowInfo(window, SDL_SYSWM_WAYLAND, info)) {
        if (auto buffers = ShmBuffers::open(info.info.wl.display)) {
            return std::make_unique<WaylandPixels>(window, info.info.wl.surface,
                                                   std::move(buffers));
        }
    }
    return nullptr;
}

} // namespace

// The one place where the builds with and without the X11 pieces differ.
#ifdef TARPOLINO_X11
#include "display/ports/sdl/x11/sdl_x11.h"
#include "display/ports/sdl/x11/x11_pixels.h"

void handleDisplayErrors() {
    handleX11Errors();
}

std::unique_ptr<PixelSource> pixelSourceFor(SDL_Window* window, std::string_view driver) {
    SDL_SysWMinfo info;
    if (driver == "x11" && windowInfo(window, SDL_SYSWM_X11, info)) {
        return std::make_unique<X11Pixels>(window, info.info.x11.display, info.info.x11.window);
    }
    if (auto own = driver == "wayland" ? waylandSource(window) : nullptr) {
        return own;
    }
    return std::make_unique<PixelSource>(window, false);
}
#else
// SDL's and Xlib's own handling.
void handleDisplayErrors() {}

std::unique_ptr<PixelSource> pixelSourceFor(SDL_Window* window, std::string_view driver) {
    if (auto own = driver == "wayland" ? waylandSource(window) : nullptr) {
        return own;
    }
    // Whether a window manager runs is not known: one is waited for a moment.
    return std::make_unique<PixelSource>(window, driver == "x11");
}
#endif
