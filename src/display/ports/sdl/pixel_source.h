// Where the SDL window's pixels are drawn and how they reach the window: SDL's window surface
// (this class), or on X11 an image of the program's own (x11/x11_pixels.h), on Wayland buffers
// of its own (wayland/wayland_pixels.h). One is chosen for the window when it is made, by
// pixelSourceFor(), and serves it to the end.
#pragma once

#include "display/ports/common/port_types.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string_view>

class PixelSource {
  public:
    // `framed`: whether a window manager may frame the window, which is waited for a moment.
    PixelSource(SDL_Window* window, bool framed) : window_(window), framed_(framed) {}
    virtual ~PixelSource() = default;
    PixelSource(const PixelSource&) = delete;
    PixelSource& operator=(const PixelSource&) = delete;

    // The pixels to draw into; null where there are none.
    virtual SDL_Surface* surface() { return SDL_GetWindowSurface(window_); }
    // Where the surface's top-left pixel lies in the window.
    virtual SDL_Point at() const { return {0, 0}; }
    // The window's size, in which the picture is placed; `drawn`, the surface drawn into last.
    virtual WindowSize size(WindowSize drawn) { return drawn; }
    // Puts `from` of the surface on the window, at `to`: the same size.
    virtual void show(const PixelBuffer& source, const FrameArea& from, const FrameArea& to);
    // `pixel` over `area` of the window; nothing where the surface is all of the window.
    virtual void fillBlack(const FrameArea& /*area*/, std::uint32_t /*pixel*/) {}
    // After an expose, a resize or a change to or from fullscreen: what is drawn into fitted to
    // the window anew.
    virtual void fit() {}
    // The window is ready to be shown: from now on its own events are watched.
    virtual void watch() {}
    // Whether a window manager will frame the window.
    virtual bool framed() { return framed_; }
    // The bits a pixel of the window, where the display can tell; 0 when unknown.
    virtual int depth() { return 0; }
    // Whether `event` says that another program destroyed the window.
    virtual bool destroyed(const SDL_Event& /*event*/) const { return false; }
    // The window is being closed: what the display still reports of it no longer matters.
    virtual void closing() {}
    // The display's connection, for a wait on what it sends next (display_wait.h): its
    // descriptor once every request is sent; `pendingEvents` where events already read wait to
    // be handled; `unknownConnection` where the program does not know it, and SDL waits.
    static constexpr int pendingEvents = -1;
    static constexpr int unknownConnection = -2;
    virtual int connectionToWait() { return unknownConnection; }

  protected:
    SDL_Window* window_;

  private:
    bool framed_;
};

// Before SDL opens the display: the display's errors are the program's to handle from then on.
void handleDisplayErrors();

// The source for `window` on the video driver `driver`.
std::unique_ptr<PixelSource> pixelSourceFor(SDL_Window* window, std::string_view driver);
