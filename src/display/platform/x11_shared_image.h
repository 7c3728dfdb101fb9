// The SDL window's pixels on X11 in memory shared with the X server (MIT-SHM): sent without
// waiting for the server to copy them, and waited for only before they are next written, by
// when the server has normally read them long ago.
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
    // The pixels, once the server has read what was last sent of them.
    SDL_Surface* surface();
    // Has the server copy `area` of the image into the window, all of it when null, and does
    // not wait for it.
    void send(const SDL_Rect* area);
    void close();

  private:
    // What the server knows of the image.
    struct Image;

    bool make(int width, int height);
    void release();

    _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
    std::unique_ptr<Image> image_;
    // The image's pixels as SDL's, for the drawing.
    SDL_Surface* surface_ = nullptr;
    // Pixels sent that the server may not have read yet.
    bool sent_ = false;
};
