// Preloaded into the game: an X server whose MIT-SHM (version 1.1) takes a System V segment by its
// number and no file descriptor, as servers before version 1.2 do.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

extern "C" Bool XShmQueryVersion(Display*, int* major, int* minor, Bool* pixmaps) {
    *major = 1;
    *minor = 1;
    *pixmaps = False;
    return True;
}
