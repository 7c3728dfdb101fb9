/*
 * Draws text from SDL2_gfx's font table, one byte per glyph row, straight into the frame. Clear
 * bits are skipped, so what lies behind the letters stays, and plot() clips at the edges.
 */
#include "display/bgi/bitmap_font.h"

#include "display/bgi/raster.h"

#include <SDL2/SDL2_gfxPrimitives_font.h>

std::uint8_t bitmapGlyphRow(unsigned char code, int r) {
    return gfxPrimitivesFontdata[code * 8 + r];
}

void drawBitmapText(Framebuffer& fb, int size, int x, int y, const char* text,
                    std::uint8_t colour) {
    for (const char* p = text; *p != '\0'; ++p, x += 8 * size) {
        for (int r = 0; r < 8; ++r) {
            const std::uint8_t bits = bitmapGlyphRow(static_cast<unsigned char>(*p), r);
            for (int c = 0; c < 8; ++c) {
                if ((bits & (0x80 >> c)) == 0) {
                    // With size 2 and x = 10, column 3 fills pixels 16 and 17.
                    continue;
                }
                for (int dy = 0; dy < size; ++dy) {
                    for (int dx = 0; dx < size; ++dx) {
                        plot(fb, x + c * size + dx, y + r * size + dy, colour);
                    }
                }
            }
        }
    }
}
