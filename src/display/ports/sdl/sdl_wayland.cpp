#include "display/ports/sdl/sdl_wayland.h"

#include <dlfcn.h>

bool waylandConnectionLost(wl_display* display) {
    // SDL has libwayland-client loaded already; the game does not link it for this one call.
    void* wayland = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (wayland == nullptr) {
        return false;
    }
    using GetError = int (*)(wl_display*);
    auto* getError = reinterpret_cast<GetError>(dlsym(wayland, "wl_display_get_error"));
    const bool lost = getError != nullptr && getError(display) != 0;
    dlclose(wayland);
    return lost;
}
