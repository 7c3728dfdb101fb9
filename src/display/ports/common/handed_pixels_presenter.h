// A frame handed to a port that enlarges the frame's own pixels itself (the Windows and browser
// ports): those are kept in the port's format and shown at a whole factor; a sharp picture, kept
// whole in that format, is shown pixel for pixel.
#pragma once

#include "display/ports/common/presenter.h"

#include <array>
#include <cstdint>
#include <vector>

class HandedPixelsPresenter final : public Presenter {
  public:
    HandedPixelsPresenter(PortWindow& window, const PixelFormat& format);

    // The frame presented last, in the port's format.
    const PixelBuffer& framePixels() const { return framePixels_; }

  private:
    void paint(const Framebuffer& frame, FrameArea area, bool anew) override;

    PixelFormat format_;
    std::array<std::uint32_t, 16> palette_{};
    std::vector<std::uint32_t> frame_;
    PixelBuffer framePixels_{};
    std::vector<std::uint32_t> picture_;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
};
