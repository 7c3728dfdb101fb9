// The SDL window's pixels on X11 in memory shared with the X server (MIT-SHM): the server copies
// the image sent into the window with nothing waiting for it, and the image is waited for only
// before it is drawn again, by when the server has normally read it long ago.
#pragma once

#include <SDL.h>

#include <memory>

// Xlib's, whose header's macros (None, Bool, Status) stay out of the files that include this one.
struct _XDisplay;

class X11SharedImage {
  public:
    X11SharedImage();
    ~X11SharedImage();
    X11SharedImage(const X11SharedImage&) = delete;
    X11SharedImage& operator=(const X11SharedImage&) = delete;

    // Where the image goes: false, with nothing kept, where the server cannot share memory with
    // the program: no MIT-SHM, or a server on another machine (ssh -X).
    bool open(_XDisplay* display, unsigned long window);
    bool isOpen() const { return display_ != nullptr; }
    // The image at `width` x `height`, made anew when of another size; false, and closed for
    // good, where the server refuses the memory or the window's pixels are not of 2 or 4 bytes
    // in this machine's byte order.
    bool fit(int width, int height);
    // The image to draw into, once the server has read what was last sent of it.
    SDL_Surface* surface();
    // Has the server copy the image's rows that hold `area` into the window, the image's
    // top-left pixel at (x, y) of it; the whole image must be up to date.
    void send(const SDL_Rect& area, int x, int y);
    void close();

  private:
    // What the server knows of the image.
    struct Shared;

    bool make(int width, int height);
    void release();

    _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
    std::unique_ptr<Shared> shared_;
};
