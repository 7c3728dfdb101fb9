#include "display/platform/sdl_x11.h"

#include "display/bgi/backend.h"

#include <X11/Xatom.h>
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
using InternAtom = Atom (*)(Display*, const char*, Bool);
InternAtom internAtom = nullptr;
using GetWindowProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                                  unsigned long*, unsigned long*, unsigned char**);
GetWindowProperty getWindowProperty = nullptr;
using Free = int (*)(void*);
Free xFree = nullptr;
using DefaultRoot = Window (*)(Display*);
DefaultRoot defaultRoot = nullptr;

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
        Input::closed();
    }
    char line[96];
    const int length = std::snprintf(line, sizeof line, "Il Tarpolino: X error %d on request %d\n",
                                     error->error_code, error->request_code);
    say(line, length);
    _exit(1);
}

// SDL has libX11 loaded already; the game does not link it for these few calls. SDL keeps the
// library loaded for as long as the program runs: the caller closes the handle after its look-ups.
void* x11Library() {
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (x11 != nullptr) {
        getGeometry = reinterpret_cast<GetGeometry>(dlsym(x11, "XGetGeometry"));
        internAtom = reinterpret_cast<InternAtom>(dlsym(x11, "XInternAtom"));
        getWindowProperty = reinterpret_cast<GetWindowProperty>(dlsym(x11, "XGetWindowProperty"));
        xFree = reinterpret_cast<Free>(dlsym(x11, "XFree"));
        defaultRoot = reinterpret_cast<DefaultRoot>(dlsym(x11, "XDefaultRootWindow"));
    }
    return x11;
}

bool geometry(Display* display, Window window, unsigned& width, unsigned& height, unsigned& depth) {
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned border = 0;
    return getGeometry != nullptr &&
           getGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth) != 0;
}
} // namespace

void watchX11Window(Display* display, Window window) {
    void* x11 = x11Library();
    if (x11 == nullptr) {
        return;
    }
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
    dlclose(x11);
}

bool x11WindowSize(int& width, int& height) {
    unsigned w = 0;
    unsigned h = 0;
    unsigned depth = 0;
    if (!geometry(ourDisplay, ourWindow, w, h, depth)) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

int x11WindowDepth(Display* display, Window window) {
    void* x11 = x11Library();
    if (x11 == nullptr) {
        return 0;
    }
    dlclose(x11);
    unsigned w = 0;
    unsigned h = 0;
    unsigned depth = 0;
    return geometry(display, window, w, h, depth) ? static_cast<int>(depth) : 0;
}

// A window manager that follows the desktop conventions names its own window on the root window.
bool x11WindowManagerRuns() {
    if (internAtom == nullptr || getWindowProperty == nullptr || xFree == nullptr ||
        defaultRoot == nullptr) {
        return false;
    }
    const Atom check = internAtom(ourDisplay, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = getWindowProperty(ourDisplay, defaultRoot(ourDisplay), check, 0, 1, False,
                                         XA_WINDOW, &type, &format, &items, &after, &data);
    if (data != nullptr) {
        xFree(data);
    }
    return status == Success && type == XA_WINDOW && items == 1;
}
