/*
 * Installs Xlib error handlers that end the program when the display fails, and asks the X server
 * for the window's size. watchX11Window looks the Xlib functions up at run time and records the
 * display and window that failed and x11WindowSize rely on, so it has to run first.
 */
#include "display/platform/sdl_x11.h"

#include "display/bgi/backend.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>

namespace {
Display* ourDisplay = nullptr;
Window ourWindow = 0;

using GetGeometry = Status (*)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*,
                               unsigned*, unsigned*);
GetGeometry getGeometry = nullptr;

// Uses write directly, so no buffered output is left unflushed when _exit follows.
void say(const char* line, int length) {
    if (write(STDERR_FILENO, line, static_cast<std::size_t>(length)) < 0) {
        // Nowhere left to tell.
    }
}

int connectionLost(Display*) {
    const char line[] = "Il Tarpolino: the connection to the X display was lost\n";
    say(line, sizeof line - 1);
    _exit(1);
}

// An error about any other resource, or of another kind, is reported and ends the program with
// status 1.
int failed(Display*, XErrorEvent* error) {
    if (error->resourceid == ourWindow &&
        (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        Input::closed();
    }
    // Both codes are single bytes, so the line never exceeds 41 characters and length stays within
    // the buffer.
    char line[96];
    const int length = std::snprintf(line, sizeof line, "Il Tarpolino: X error %d on request %d\n",
                                     error->error_code, error->request_code);
    say(line, length);
    _exit(1);
}
} // namespace

void watchX11Window(Display* display, Window window) {
    // SDL has libX11 loaded already; the game does not link it for these few calls.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    // RTLD_NOLOAD gives null when libX11 is not in the process; no handler is then set.
    if (x11 == nullptr) {
        return;
    }
    // Set before the handlers are installed, because failed compares against ourWindow.
    ourDisplay = display;
    ourWindow = window;
    using SetIOErrorHandler = XIOErrorHandler (*)(XIOErrorHandler);
    using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
    if (auto* set = reinterpret_cast<SetIOErrorHandler>(dlsym(x11, "XSetIOErrorHandler"))) {
        set(connectionLost);
    }
    if (auto* set = reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetErrorHandler"))) {
        set(failed);
    }
    getGeometry = reinterpret_cast<GetGeometry>(dlsym(x11, "XGetGeometry"));
    // SDL keeps the library loaded for as long as the program runs.
    dlclose(x11);
}

// False, with width and height untouched, when XGetGeometry was not found or reports failure.
bool x11WindowSize(int& width, int& height) {
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned w = 0;
    unsigned h = 0;
    unsigned border = 0;
    unsigned depth = 0;
    if (getGeometry == nullptr ||
        getGeometry(ourDisplay, ourWindow, &root, &x, &y, &w, &h, &border, &depth) == 0) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}
