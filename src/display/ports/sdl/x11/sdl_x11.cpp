/*
 * Turns Xlib's errors into the end of the program's input, and asks the X server about the window.
 * watchX11Window() stores the display and window that the size query, the window manager check and
 * the fill work on, so it comes before them. handleX11Errors() needs neither and can be called
 * earlier; it also clears the flag that x11WindowClosing() sets.
 */
#include "display/ports/sdl/x11/sdl_x11.h"

#include "display/bgi/backend.h"

#include <X11/Xatom.h>
#include <cstdio>

namespace {
Display* ourDisplay = nullptr;
Window ourWindow = 0;

// Xlib exits the process itself once an I/O error handler returns, so the loss has to be told from
// here.
int connectionLost(Display*) {
    Input::displayLost("the connection to the X display was lost");
}

// The window closed: what is still on its way to it (a wake-up SDL sends it on a connection of
// its own) is refused, and nothing needs telling any more.
bool closing = false;

int failed(Display*, XErrorEvent* error) {
    if (closing) {
        return 0;
    }
    // The window is gone though the connection still works: this counts as the player closing it,
    // not as a lost display. Any other error is reported by number, a BadMatch on PutImage as "X
    // error 8 on request 72".
    if (error->resourceid == ourWindow &&
        (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        Input::closed();
    }
    char line[64];
    std::snprintf(line, sizeof line, "X error %d on request %d", error->error_code,
                  error->request_code);
    Input::displayLost(line);
}

// Asks the server and waits for its reply. The null test covers calls made before
// watchX11Window().
bool geometry(Display* display, Window window, unsigned& width, unsigned& height, unsigned& depth) {
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned border = 0;
    return display != nullptr &&
           XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth) != 0;
}
} // namespace

void handleX11Errors() {
    closing = false;
    XSetErrorHandler(failed);
}

void x11WindowClosing() {
    closing = true;
}

void watchX11Window(Display* display, Window window) {
    ourDisplay = display;
    ourWindow = window;
    XSetIOErrorHandler(connectionLost);
    XSetErrorHandler(failed);
}

bool x11WindowSize(int& width, int& height) {
    unsigned w = 0;
    unsigned h = 0;
    unsigned depth = 0;
    if (!geometry(ourDisplay, ourWindow, w, h, depth)) {
        // The caller's width and height are left as they were.
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Takes its own display and window, so it does not depend on watchX11Window(); 0 means the depth
// could not be read.
int x11WindowDepth(Display* display, Window window) {
    unsigned w = 0;
    unsigned h = 0;
    unsigned depth = 0;
    return geometry(display, window, w, h, depth) ? static_cast<int>(depth) : 0;
}

// A window manager that follows the desktop conventions names its own window on the root window.
bool x11WindowManagerRuns() {
    if (ourDisplay == nullptr) {
        return false;
    }
    // True asks for the atom only if it exists already: where no client has ever named it, no
    // window can carry the property.
    const Atom check = XInternAtom(ourDisplay, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(ourDisplay, DefaultRootWindow(ourDisplay), check, 0, 1,
                                          False, XA_WINDOW, &type, &format, &items, &after, &data);
    // Freed before the result is judged, so that no outcome leaks it.
    if (data != nullptr) {
        XFree(data);
    }
    // A missing property also gives Success, but with type None and no items.
    return status == Success && type == XA_WINDOW && items == 1;
}

// The pixel value goes to the server as it is, so it must suit the window's visual; width and
// height must not be negative, as they are cast to unsigned.
void x11FillWindow(int x, int y, int width, int height, unsigned long pixel) {
    GC gc = XCreateGC(ourDisplay, ourWindow, 0, nullptr);
    XSetForeground(ourDisplay, gc, pixel);
    XFillRectangle(ourDisplay, ourWindow, gc, x, y, static_cast<unsigned>(width),
                   static_cast<unsigned>(height));
    XFreeGC(ourDisplay, gc);
}
