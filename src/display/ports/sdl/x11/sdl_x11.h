// What the SDL window needs of its X display beyond what SDL offers.
#pragma once

#include <X11/Xlib.h>

// Before SDL opens the display: X errors are the program's to handle. SDL hands the handler
// that was in place back as it closes its connections, the last errors still to come; Xlib's
// own would end the program with status 1.
void handleX11Errors();

// The window is being closed: X errors no longer matter.
void x11WindowClosing();

// From now on, losing the connection to the X server ends the program as a lost display does
// (Input::displayLost), and so does any X error, except one about `window` itself,
// which means another client destroyed it: that ends the program like closing it, status 0.
void watchX11Window(Display* display, Window window);

// The window's size as the X server has it; false when unknown. SDL's own idea of it goes
// wrong when fullscreen is asked for with no window manager to grant it.
bool x11WindowSize(int& width, int& height);

// The bits a pixel of the window's visual; 0 when unknown.
int x11WindowDepth(Display* display, Window window);

// Whether a window manager runs on the display, which will frame the window.
bool x11WindowManagerRuns();

// Fills that rectangle of the watched window with `pixel`.
void x11FillWindow(int x, int y, int width, int height, unsigned long pixel);
