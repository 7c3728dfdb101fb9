// Finding a text of the bitmap font in a frame.
#pragma once

#include "display/bgi/bitmap_font.h"
#include "display/bgi/framebuffer.h"

#include <cstdint>

// `frame` holds `text` in font 0 at `size` from (x, y) in `colour`: every glyph pixel on the
// screen has that colour and no other pixel of the text's cells has it. With `wholeCells`
// false only the glyph pixels are checked, for cells that later drawing may partly cover in
// the same colour.
inline bool showsBitmapText(const Framebuffer& frame, int x, int y, int size, const char* text,
                            std::uint8_t colour, bool wholeCells = true) {
    for (int i = 0; text[i] != '\0'; ++i) {
        const auto code = static_cast<unsigned char>(text[i]);
        for (int r = 0; r < 8 * size; ++r) {
            for (int c = 0; c < 8 * size; ++c) {
                const int sx = x + 8 * size * i + c;
                const int sy = y + r;
                if (sx < 0 || sx >= Framebuffer::width || sy < 0 || sy >= Framebuffer::height) {
                    continue;
                }
                const bool ink = (bitmapGlyphRow(code, r / size) & (0x80 >> (c / size))) != 0;
                if ((ink || wholeCells) && ink != (frame.at(sx, sy) == colour)) {
                    return false;
                }
            }
        }
    }
    return true;
}
