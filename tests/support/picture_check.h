// Whether a window's picture shows the frame as the placement rule puts it: black around it;
// at a whole factor, every game pixel a block of its colour; sharp, every device pixel a palette
// colour except within one device pixel of a colour edge, where it lies between the colours
// there, and its averages those of the frame filtered down by the pixels' areas.
#pragma once

#include "support/png.h"

#include <string>

struct Framebuffer;

// What is wrong with `shot` (the whole window, 0xRRGGBBAA), or nothing.
std::string pictureFault(const Framebuffer& frame, const Picture& shot);
