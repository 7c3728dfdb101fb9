// The stroked fonts 1 (triplex), 6 (simplex) and 7 (triplex script), from Hershey vector data.
#pragma once

#include "display/bgi/framebuffer.h"

#include <cstdint>

// Loads the three fonts from the .jhf files in `dir`; false when any is missing or unreadable.
bool loadStrokedFonts(const char* dir);
// Draws `text` with the top of the font's tallest glyph at y; codes without a glyph (controls,
// codes from 128) draw nothing and take no room.
void drawStrokedText(Framebuffer& fb, int font, int size, int x, int y, const char* text,
                     std::uint8_t colour);
