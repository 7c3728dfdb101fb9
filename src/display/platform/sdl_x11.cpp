#include "display/platform/sdl_x11.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {
unsigned long ourWindow = 0;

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

int failed(Display*, XErrorEvent* error) {
    if (error->resourceid == ourWindow &&
        (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        std::exit(0);
    }
    char line[96];
    const int length = std::snprintf(line, sizeof line, "Il Tarpolino: X error %d on request %d\n",
                                     error->error_code, error->request_code);
    say(line, length);
    _exit(1);
}
} // namespace

void endWithTheX11Display(unsigned long window) {
    ourWindow = window;
    // SDL has libX11 loaded already; the game does not link it for these two calls.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (x11 == nullptr) {
        return;
    }
    using SetIOErrorHandler = XIOErrorHandler (*)(XIOErrorHandler);
    using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
    if (auto* set = reinterpret_cast<SetIOErrorHandler>(dlsym(x11, "XSetIOErrorHandler"))) {
        set(connectionLost);
    }
    if (auto* set = reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetErrorHandler"))) {
        set(failed);
    }
    dlclose(x11);
}
