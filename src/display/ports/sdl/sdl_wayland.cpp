#include "display/ports/sdl/sdl_wayland.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// A compositor answers in milliseconds; the window is due within a second.
constexpr std::chrono::milliseconds answerDeadline{500};

void announced(void* seat, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
    if (std::strcmp(interface, wl_seat_interface.name) == 0) {
        *static_cast<bool*>(seat) = true;
    }
}

void withdrawn(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener registryListener{announced, withdrawn};

void synced(void* done, wl_callback*, std::uint32_t) {
    *static_cast<bool*>(done) = true;
}

const wl_callback_listener syncListener{synced};

// SDL's choice: the driver it is told to use, else X11 where there is an X display, else Wayland.
bool sdlChoosesWayland() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    if (driver != nullptr && *driver != '\0') {
        return std::string_view(driver).starts_with("wayland");
    }
    return display == nullptr || *display == '\0';
}

bool set(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// The compositor's socket as libwayland finds it: WAYLAND_DISPLAY (wayland-0 when not set), a
// path or a name in XDG_RUNTIME_DIR; empty where it has no place.
std::string socketPath() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    const std::string display = name != nullptr && *name != '\0' ? name : "wayland-0";
    if (display.starts_with('/')) {
        return display;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime != nullptr && *runtime != '\0' ? std::string(runtime) + "/" + display
                                                  : std::string();
}

enum class Offer { seat, noSeat, silent, noCompositor };

// Connected without waiting: a compositor whose queue of connections is full (one that accepts
// none) refuses at once, as one that is not there does.
int connectAtOnce(const std::string& path, Offer& offer) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    offer = Offer::noCompositor;
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        return -1;
    }
    path.copy(address.sun_path, path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return -1;
    }
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno == EAGAIN) {
            offer = Offer::silent;
        }
        close(fd);
        return -1;
    }
    return fd;
}

// The compositor's globals up to the answer to a sync, each read waiting up to the deadline.
Offer globals(wl_display* display) {
    bool seat = false;
    bool done = false;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &seat);
    wl_callback* sync = wl_display_sync(display);
    wl_callback_add_listener(sync, &syncListener, &done);
    const auto giveUp = std::chrono::steady_clock::now() + answerDeadline;
    Offer offer = Offer::silent;
    for (;;) {
        while (wl_display_prepare_read(display) != 0) {
            wl_display_dispatch_pending(display);
        }
        if (done) {
            wl_display_cancel_read(display);
            offer = seat ? Offer::seat : Offer::noSeat;
            break;
        }
        wl_display_flush(display);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            giveUp - std::chrono::steady_clock::now());
        pollfd watch{wl_display_get_fd(display), POLLIN, 0};
        if (left.count() <= 0 || poll(&watch, 1, static_cast<int>(left.count())) <= 0) {
            wl_display_cancel_read(display);
            break;
        }
        if (wl_display_read_events(display) < 0) {
            // The compositor went away: SDL finds that itself.
            offer = Offer::noCompositor;
            break;
        }
        wl_display_dispatch_pending(display);
    }
    wl_callback_destroy(sync);
    wl_registry_destroy(registry);
    return offer;
}

} // namespace

bool waylandNamed() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat directory {};
    return set("WAYLAND_DISPLAY") || set("WAYLAND_SOCKET") ||
           (runtime != nullptr && ::stat(runtime, &directory) == 0 && S_ISDIR(directory.st_mode));
}

bool waylandSeatOffered(std::string& error) {
    // A connection handed over by the compositor that started the game (WAYLAND_SOCKET) is SDL's:
    // libwayland takes the variable and closes the descriptor with its connection.
    if (!sdlChoosesWayland() || set("WAYLAND_SOCKET") || !waylandNamed()) {
        return true;
    }
    Offer offer = Offer::noCompositor;
    const int fd = connectAtOnce(socketPath(), offer);
    if (fd >= 0) {
        wl_display* display = wl_display_connect_to_fd(fd);
        if (display == nullptr) {
            close(fd);
        } else {
            offer = globals(display);
            wl_display_disconnect(display);
        }
    }
    // Where no compositor answers at all, SDL says so itself.
    if (offer == Offer::seat || offer == Offer::noCompositor) {
        return true;
    }
    if (set("DISPLAY")) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
        return true;
    }
    error = offer == Offer::noSeat
                ? "the Wayland compositor offers no seat: no keyboard to play with"
                : "the Wayland compositor does not answer";
    return false;
}

bool waylandConnectionLost(wl_display* display) {
    return wl_display_get_error(display) != 0;
}
