// Font 0: the 8 x 8 code-page-437 glyphs, each pixel drawn as a size x size block.
#pragma once

#include "display/bgi/framebuffer.h"

#include <cstdint>

// Row r (0 top) of the glyph of `code`; bit 7 is the leftmost pixel.
std::uint8_t bitmapGlyphRow(unsigned char code, int r);
void drawBitmapText(Framebuffer& fb, int size, int x, int y, const char* text, std::uint8_t colour);
