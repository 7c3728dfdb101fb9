// Pixel rules shared by every primitive and font: clipped to the 640 x 480 surface.
#pragma once

#include "display/bgi/framebuffer.h"

#include <cstdint>

// Sets one pixel; outside the surface it does nothing.
void plot(Framebuffer& fb, int x, int y, std::uint8_t colour);
// A one-pixel-wide line, both ends included, no anti-aliasing.
void plotLine(Framebuffer& fb, int x1, int y1, int x2, int y2, std::uint8_t colour);
