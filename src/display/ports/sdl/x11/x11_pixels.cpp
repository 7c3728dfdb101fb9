/*
 * Presents frames in an X11 window through the program's own X11Image while that is open, and
 * through the base PixelSource otherwise. The choice is made anew in each call, so a fit() that
 * closes the image moves later drawing to SDL's surface. While the image is open, at() and size()
 * answer from what the last successful fit() stored, which is zero before the first one.
 */
#include "display/ports/sdl/x11/x11_pixels.h"

#include "display/ports/common/scaling.h"
#include "display/ports/sdl/x11/sdl_x11.h"

#include <SDL_syswm.h>

#include <algorithm>

// SDL may make the window anew for its surface's renderer: the X window is asked for again.
bool X11Pixels::current() {
    SDL_SysWMinfo info;
    // SDL checks this version before filling the struct, so it must be set first.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    display_ = info.info.x11.display;
    x11Window_ = info.info.x11.window;
    return true;
}

X11Pixels::X11Pixels(SDL_Window* window, Display* display, unsigned long x11Window)
    : PixelSource(window, false), display_(display), x11Window_(x11Window) {
    // A failed open leaves the image closed, which selects SDL's surface.
    image_.open(display, x11Window);
}

X11Pixels::~X11Pixels() {
    // Runs before image_ is destroyed, so errors from releasing the image no longer matter either.
    x11WindowClosing();
}

SDL_Surface* X11Pixels::surface() {
    return image_.isOpen() ? image_.surface() : PixelSource::surface();
}

SDL_Point X11Pixels::at() const {
    return image_.isOpen() ? imageAt_ : PixelSource::at();
}

WindowSize X11Pixels::size(WindowSize drawn) {
    if (image_.isOpen()) {
        return imageWindow_;
    }
    // The frame goes where the window really is, within the part of the surface it shows.
    int width = 0;
    int height = 0;
    if (watched_ && x11WindowSize(width, height)) {
        // Each side is limited separately: a 800x700 window with 1024x600 drawn gives 800x600.
        return {std::min(width, drawn.width), std::min(height, drawn.height)};
    }
    return drawn;
}

void X11Pixels::show(const PixelBuffer& source, const FrameArea& from, const FrameArea& to) {
    if (!image_.isOpen()) {
        PixelSource::show(source, from, to);
        return;
    }
    // The offset places the image's origin: from.x 10 shown at to.x 110 puts it at 100.
    image_.send({from.x, from.y, from.width, from.height}, to.x - from.x, to.y - from.y);
}

void X11Pixels::fillBlack(const FrameArea& area, std::uint32_t pixel) {
    if (image_.isOpen()) {
        x11FillWindow(area.x, area.y, area.width, area.height, pixel);
    }
}

void X11Pixels::fit() {
    int width = 0;
    int height = 0;
    if (!image_.isOpen() || !x11WindowSize(width, height)) {
        return;
    }
    const FrameArea kept = windowArea({width, height});
    // On failure the stored size and place stay, still matching an image that was kept.
    if (image_.fit(kept.width, kept.height)) {
        imageWindow_ = {width, height};
        imageAt_ = {kept.x, kept.y};
    }
}

void X11Pixels::watch() {
    if (!current()) {
        return;
    }
    watched_ = true;
    // SDL leaves these events off by default, and destroyed() depends on them.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    watchX11Window(display_, x11Window_);
}

bool X11Pixels::framed() {
    return watched_ && x11WindowManagerRuns();
}

int X11Pixels::depth() {
    return current() ? x11WindowDepth(display_, x11Window_) : 0;
}

bool X11Pixels::destroyed(const SDL_Event& event) const {
    // The type is tested first because syswm.msg is valid only for this event.
    return event.type == SDL_SYSWMEVENT && event.syswm.msg->subsystem == SDL_SYSWM_X11 &&
           event.syswm.msg->msg.x11.event.type == DestroyNotify &&
           event.syswm.msg->msg.x11.event.xdestroywindow.window == x11Window_ && !madeAnew();
}

bool X11Pixels::madeAnew() const {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window_, &info) == SDL_TRUE && info.info.x11.window != x11Window_;
}
