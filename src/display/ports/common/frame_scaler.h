// The frame's palette indices turned into a window's pixels at a placement: each game pixel a
// block of its colour at a whole factor; at a sharp placement, enlarged by the placement's factor
// and filtered down bilinearly, so that only the device pixels at game pixels' edges blend.
#pragma once

#include "display/bgi/framebuffer.h"
#include "display/ports/common/port_types.h"
#include "display/ports/common/scaling.h"

#include <array>
#include <cstdint>
#include <vector>

// The 16 colours as pixels of `format`.
std::array<std::uint32_t, 16> paletteIn(const PixelFormat& format);

class FrameScaler {
  public:
    // Writes the picture's pixels that show `area` of the frame (with, when sharp, the blend of
    // its edges into the game pixels around it) at the placement in `target`, clipped to it.
    // Returns the rectangle of `target` written, in its pixels.
    FrameArea draw(const Framebuffer& frame, const FrameArea& area, const FramePlacement& at,
                   const PixelBuffer& target);

  private:
    // Per device pixel along one side of the picture: the game pixel it shows, and the weight
    // (out of 256) of the next one where it lies on their edge.
    struct Taps {
        std::vector<std::uint16_t> first;
        std::vector<std::uint16_t> next;
        std::vector<std::uint16_t> weight;
        int length = -1;
        int scale = 0;

        // False when they are already those of that length and scale.
        bool build(int pictureLength, int frameLength, int scale);
    };
    // Along a row, device pixels of one game pixel unblended, or one blended pixel.
    struct Run {
        std::uint32_t start;
        std::uint16_t first;
        std::uint16_t next;
        std::uint16_t weight;
        std::uint16_t count;
    };

    void buildRuns();
    void setFormat(const PixelFormat& format);
    void horizontal(const Framebuffer& frame, int row, int from, int to, std::uint32_t* out) const;
    void store(const std::uint32_t* row, int count, void* out) const;

    Taps columns_;
    Taps rows_;
    std::vector<Run> runs_;
    // Each device pixel's run along a row.
    std::vector<std::uint32_t> runOf_;
    PixelFormat format_{0, 0, 0, 0};
    // Rows are worked in the destination's own pixels when its channels are whole bytes, and
    // otherwise as 0xRRGGBB, turned into its pixels row by row.
    bool direct_ = false;
    // The 16 colours in the pixels rows are worked in.
    std::uint32_t colours_[16]{};
    // 8-bit channels to the destination's pixels, when they are not of 8-bit channels themselves.
    std::uint32_t redBits_[256]{};
    std::uint32_t greenBits_[256]{};
    std::uint32_t blueBits_[256]{};
    // Per game row, the first of the rows above it and alike to it, down to the first drawn.
    std::uint16_t like_[Framebuffer::height]{};
    // Rows of working pixels: the horizontal pass of two game rows, and their blend.
    std::vector<std::uint32_t> upper_;
    std::vector<std::uint32_t> lower_;
    std::vector<std::uint32_t> blended_;
    // A row in the destination's pixels, when they are not the working ones.
    std::vector<std::uint8_t> converted_;
};
