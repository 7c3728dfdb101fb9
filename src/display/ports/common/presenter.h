// The one way a frame reaches a window, the same for every port: what changed since the frame
// shown last, where the picture goes in the window (placeInWindow), the picture's pixels in the
// port's format, and black around it. A port with a window fills in PortWindow and hands each
// frame to its Presenter; the port itself only puts given pixels on the screen.
#pragma once

#include "display/bgi/framebuffer.h"
#include "display/ports/common/frame_changes.h"
#include "display/ports/common/frame_scaler.h"
#include "display/ports/common/scaling.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Pixels the port keeps for its window, which the presenter draws into: the buffer, and where
// its top-left pixel is in the window.
struct WindowPixels {
    PixelBuffer buffer;
    int x = 0;
    int y = 0;
};

// What the presenter asks of a port's window.
class PortWindow {
  public:
    // The window's size in device pixels, where the picture is placed.
    virtual WindowSize size() = 0;
    // The pixels the port keeps for the window, ready to be drawn into; null when it keeps none
    // for now. Asked only of a port whose presenter draws into the window's pixels.
    virtual const WindowPixels* pixels() { return nullptr; }
    // Puts `from` of `source` on `to` of the window: pixel for pixel where they are of one
    // size, else (the frame's own pixels at a whole factor) each enlarged to a block.
    virtual void show(const PixelBuffer& source, const FrameArea& from, const FrameArea& to) = 0;
    // Black over `area` of the window, which lies outside any pixels the port keeps.
    virtual void fillBlack(const FrameArea& area) = 0;

  protected:
    ~PortWindow() = default;
};

class Presenter {
  public:
    // For a port that keeps the window's pixels (PortWindow::pixels): the picture and the black
    // around it are drawn there, and what changed shown from there.
    explicit Presenter(PortWindow& window);
    // For a port that enlarges the frame's own pixels itself: those are kept in `format` and
    // shown at a whole factor; a sharp picture, kept whole in `format`, is shown pixel for pixel.
    Presenter(PortWindow& window, const PixelFormat& format);

    // Shows what changed since the frame presented last; placed anew when all of it changed.
    void present(const Framebuffer& frame);
    // The frame presented last again, placed anew, with the black around it: after an expose, a
    // resize, a change to or from fullscreen. Nothing before the first frame.
    void repaint();
    // The frame presented last, in the port's format (the second constructor's).
    const PixelBuffer& framePixels() const { return framePixels_; }

  private:
    void paint(const Framebuffer& frame, FrameArea area, bool anew);
    // Placed anew in a window of `size`; true if the placement moved.
    bool place(const WindowSize& size);
    void paintWindowPixels(const Framebuffer& frame, FrameArea area, bool anew);
    void paintOwnPixels(const Framebuffer& frame, FrameArea area, bool anew);
    // Black over what of `window` lies outside `picture`, where `pixels` has it, else by the port.
    void surround(const FrameArea& window, const FrameArea& picture, const WindowPixels* pixels);

    PortWindow& window_;
    // paintWindowPixels or paintOwnPixels, set by the constructor alone: a port's program holds
    // only the one it uses.
    void (Presenter::*paintIn_)(const Framebuffer&, FrameArea, bool);
    // On the heap: a port's backend may be a static object.
    std::unique_ptr<FrameChanges> changes_ = std::make_unique<FrameChanges>();
    bool presented_ = false;
    FramePlacement placement_{1, 0, 0};
    FrameScaler scaler_;
    // The window's pixels last drawn into, where the port keeps them.
    struct {
        const void* pixels = nullptr;
        int width = 0;
        int height = 0;
        int x = 0;
        int y = 0;
    } painted_;
    // The port's format, where the presenter keeps the pixels: the frame's own, and a sharp
    // picture's.
    std::optional<PixelFormat> format_;
    std::array<std::uint32_t, 16> palette_{};
    std::vector<std::uint32_t> frame_;
    PixelBuffer framePixels_{};
    std::vector<std::uint32_t> picture_;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
};
