// The SDL window's pixels on X11, in an image of the program's own that only its own user may
// read: in memory shared with the X server (MIT-SHM) where the server surely sees that memory,
// else sent whole through the connection. A shared image sent is copied into the window with
// nothing waiting for it, and waited for only before it is drawn again, by when the server has
// normally read it long ago; a server that has not told of the copy half a second later takes
// the pixels through the connection from then on.
#pragma once

#include <SDL.h>

#include <memory>

// Xlib's, whose header's macros (None, Bool, Status) stay out of the files that include this one.
struct _XDisplay;

class X11Image {
  public:
    X11Image();
    ~X11Image();
    X11Image(const X11Image&) = delete;
    X11Image& operator=(const X11Image&) = delete;

    // The image of the window's size; false, with nothing kept, where the window's pixels are
    // not channels of 2 or 4 bytes in this machine's byte order that SDL knows.
    bool open(_XDisplay* display, unsigned long window);
    bool isOpen() const { return display_ != nullptr; }
    // The image at `width` x `height`, made anew when of another size; false where it cannot be
    // made, the image as it was where that can be made again, else closed.
    bool fit(int width, int height);
    // The image to draw into, once the server has read what was last sent of it.
    SDL_Surface* surface();
    // Has the server copy the image's rows that hold `area` into the window, the image's
    // top-left pixel at (x, y) of it; the whole image must be up to date.
    void send(const SDL_Rect& area, int x, int y);
    void close();

  private:
    // The image and its memory, as the server knows them.
    struct Made;

    bool make(int width, int height);
    void release();

    _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
    // How the memory may reach the server: as a file descriptor passed through the connection
    // (MIT-SHM 1.2), by the number of a System V segment, or not at all. Lowered for good when
    // the server refuses one, or never tells of a copy.
    enum class Sharing { descriptor, segment, none } sharing_ = Sharing::none;
    std::unique_ptr<Made> made_;
};
