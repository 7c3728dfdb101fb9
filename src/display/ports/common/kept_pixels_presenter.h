// A frame drawn into pixels the port keeps for its window (the SDL port's surface or X image):
// the picture and the black around it are drawn there, and what changed shown from there.
#pragma once

#include "display/ports/common/presenter.h"

// Pixels the port keeps for its window, which the presenter draws into: the buffer, and where
// its top-left pixel is in the window.
struct WindowPixels {
    PixelBuffer buffer;
    int x = 0;
    int y = 0;
};

// A window whose pixels the port keeps.
class KeptPixelsWindow : public PortWindow {
  public:
    // The pixels the port keeps for the window, ready to be drawn into; null when it keeps none
    // for now.
    virtual const WindowPixels* pixels() = 0;

  protected:
    ~KeptPixelsWindow() = default;
};

class KeptPixelsPresenter final : public Presenter {
  public:
    explicit KeptPixelsPresenter(KeptPixelsWindow& window)
        : Presenter(window), keptWindow_(window) {}

  private:
    void paint(const Framebuffer& frame, FrameArea area, bool anew) override;
    // Black over what of `window` lies outside `picture`: in `pixels`, and beyond them through
    // the port.
    void surround(const FrameArea& window, const FrameArea& picture, const WindowPixels& pixels);

    KeptPixelsWindow& keptWindow_;
    // The window's pixels last drawn into.
    struct {
        const void* pixels = nullptr;
        int width = 0;
        int height = 0;
        int x = 0;
        int y = 0;
    } painted_;
};
