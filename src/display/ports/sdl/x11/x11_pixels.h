// The SDL window's pixels on X11: the program's own image (x11_image.h) where the window's
// pixels are of a kind it holds, else SDL's surface; in both, the window's size as the X server
// has it, its destruction by another client, X errors and a lost display (sdl_x11.h).
#pragma once

#include "display/ports/sdl/pixel_source.h"
#include "display/ports/sdl/x11/x11_image.h"

class X11Pixels final : public PixelSource {
  public:
    X11Pixels(SDL_Window* window, _XDisplay* display, unsigned long x11Window);
    // Once the window is closing, X errors no longer matter.
    ~X11Pixels() override;

    SDL_Surface* surface() override;
    SDL_Point at() const override;
    // SDL's own idea of the size goes wrong when fullscreen is asked for with no window manager
    // to grant it.
    WindowSize size(WindowSize drawn) override;
    void show(const PixelBuffer& source, const FrameArea& from, const FrameArea& to) override;
    // Only the program's own image is ever smaller than the window.
    void fillBlack(const FrameArea& area, std::uint32_t pixel) override;
    // The image at the window's size as the X server has it, up to the largest a picture is
    // placed in; where the window's size is not known, the image stays as it is, as SDL's
    // surface does.
    void fit() override;
    // Told of the window's destruction by another client through the system's own events.
    void watch() override;
    bool framed() override;
    int depth() override;
    // A window SDL made anew is not one destroyed.
    bool destroyed(const SDL_Event& event) const override;

  private:
    bool current();
    // Whether SDL's window is now another X window than the one watched.
    bool madeAnew() const;

    _XDisplay* display_;
    unsigned long x11Window_;
    X11Image image_;
    // The X server's errors and the window's destruction watched, and its size known there.
    bool watched_ = false;
    // The window's size when the image was fitted to it, and the image's place in it.
    WindowSize imageWindow_{0, 0};
    SDL_Point imageAt_{0, 0};
};
