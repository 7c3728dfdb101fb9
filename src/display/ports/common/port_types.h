// The words every port's pieces speak in: a rectangle of the frame or of a window, a window's
// size, and pixels in a port's format.
#pragma once

#include "display/bgi/framebuffer.h"

#include <cstdint>

struct FrameArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const FrameArea&) const = default;
};

// All of the frame.
inline constexpr FrameArea wholeFrame{0, 0, Framebuffer::width, Framebuffer::height};

struct WindowSize {
    int width;
    int height;
};

// How a destination holds a pixel of 2 or 4 bytes: where each channel's bits are, and the bits
// set in every pixel (an alpha channel's).
struct PixelFormat {
    int bytes;
    std::uint32_t redMask;
    std::uint32_t greenMask;
    std::uint32_t blueMask;
    std::uint32_t opaque = 0;

    // The channels in the order they are in memory on this machine's 32-bit words: 0xAARRGGBB
    // for Win32 DIBs and most X11 visuals; R, G, B, A bytes for a canvas' image data.
    static PixelFormat xrgb() { return {4, 0xFF0000, 0xFF00, 0xFF}; }
    static PixelFormat rgba() { return {4, 0xFF, 0xFF00, 0xFF0000, 0xFF000000}; }
};

// Where the pixels go: the top-left pixel of an area of `width` x `height`, rows `pitch` bytes
// apart.
struct PixelBuffer {
    void* pixels;
    int pitch;
    int width;
    int height;
    PixelFormat format;
};
