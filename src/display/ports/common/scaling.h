// Where the 640 x 480 frame goes in an area of device pixels, and how big a window opens. Every
// port places the frame this way, so that it fits any screen.
#pragma once

#include "display/bgi/framebuffer.h"
#include "display/ports/common/port_types.h"

struct FramePlacement {
    // The whole factor each game pixel is enlarged by; for a sharp picture, the factor it is first
    // enlarged by before being filtered down to the picture's size.
    int scale;
    // The picture's top-left corner in the area.
    int x;
    int y;
    // The picture's size in device pixels.
    int width = Framebuffer::width * scale;
    int height = Framebuffer::height * scale;
    // Filtered down to a size between two whole factors, so that only game pixels' edges blend.
    bool sharp = false;

    bool operator==(const FramePlacement&) const = default;
};

// The largest whole factor whose picture fits the area, centred; where that picture fills less
// than 85% of the area's limiting side, or none fits, a sharp picture filling that side exactly
// at 4:3. Never larger than the area.
FramePlacement placeFrame(int areaWidth, int areaHeight);

// No screen has a side longer than this: what a port keeps for a window, and the area the picture
// is placed in, are never larger, so that their sizes in bytes stay far from overflowing.
inline constexpr int largestWindowSide = 8192;

// The part of a window of `size` that the picture is placed in: all of it, or, on a side longer
// than largestWindowSide, that much of it, centred.
FrameArea windowArea(WindowSize size);

// The picture's placement in a window of `size`: placeFrame over windowArea, in the window.
FramePlacement placeInWindow(WindowSize size);

// The client size a window opens at on a usable area whose windows take `frame` of it for their
// borders and title bar: the largest whole picture that fits with them, or else all the usable
// area there is.
WindowSize openingSize(WindowSize usable, WindowSize frame);
