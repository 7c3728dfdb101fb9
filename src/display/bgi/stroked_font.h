// The stroked fonts 1 (triplex), 6 (simplex) and 7 (triplex script), from Hershey vector data.
#pragma once

#include "display/bgi/framebuffer.h"
#include "display/bgi/graphics.h"
#include "display/bgi/jhf_reader.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

// How a load ended: grOk, grFontNotFound, grInvalidFont or grIOerror, and the font it stopped
// at.
struct FontLoad {
    int code;
    std::string detail;
    explicit operator bool() const { return code == grOk; }
};

// Reads the named .jhf font into `file`.
using FontSource = std::function<JhfStatus(const char* name, JhfFont& file)>;

// How big `font` draws at `size`: pixels per font unit in thousandths, across and down.
struct StrokedScale {
    int font;
    int size;
    int xScale;
    int yScale;
};
// The scales of the sizes the program draws, fitted to its texts' places; kept for the whole
// process. Other sizes grow in proportion to the size.
void useStrokedScales(std::span<const StrokedScale> scales);

// Loads all three fonts or none: a failed load keeps the fonts loaded before.
FontLoad loadStrokedFonts(const FontSource& source);
// Loads the three fonts from the .jhf files in `dir`; the detail of a file that cannot be read
// ends with the system's reason ("Permission denied").
FontLoad loadStrokedFonts(const char* dir);
// Draws `text` with the top of the font's tallest glyph at y; codes without a glyph (controls,
// codes from 128 that are no accented letter) draw nothing and take no room.
void drawStrokedText(Framebuffer& fb, int font, int size, int x, int y, const char* text,
                     std::uint8_t colour);
