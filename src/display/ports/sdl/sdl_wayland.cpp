#include "display/ports/sdl/sdl_wayland.h"

#include <SDL.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

void announced(void* seat, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
    if (std::strcmp(interface, wl_seat_interface.name) == 0) {
        *static_cast<bool*>(seat) = true;
    }
}

void withdrawn(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener listener{announced, withdrawn};

// SDL's choice: the driver it is told to use, else X11 where there is an X display, else Wayland.
bool sdlChoosesWayland() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    if (driver != nullptr && *driver != '\0') {
        return std::string_view(driver).starts_with("wayland");
    }
    return display == nullptr || *display == '\0';
}

} // namespace

bool waylandSeatOffered(std::string& error) {
    if (!sdlChoosesWayland()) {
        return true;
    }
    // Where no compositor answers, SDL says so itself.
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        return true;
    }
    bool seat = false;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &seat);
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!answered || seat) {
        return true;
    }
    const char* x11 = std::getenv("DISPLAY");
    if (x11 != nullptr && *x11 != '\0') {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
        return true;
    }
    error = "the Wayland compositor offers no seat: no keyboard to play with";
    return false;
}

bool waylandConnectionLost(wl_display* display) {
    return wl_display_get_error(display) != 0;
}

int waylandConnectionToWait(wl_display* display) {
    if (wl_display_prepare_read(display) != 0) {
        return -1;
    }
    wl_display_flush(display);
    return wl_display_get_fd(display);
}

void endWaylandWait(wl_display* display) {
    wl_display_cancel_read(display);
}
