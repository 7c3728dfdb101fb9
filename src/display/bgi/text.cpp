/*
 * Keeps one text style in the layer's state, which outtextxy reads at each call to choose between
 * the bitmap font and the stroked ones.
 */
#include "display/bgi/bitmap_font.h"
#include "display/bgi/graphics.h"
#include "display/bgi/layer.h"
#include "display/bgi/stroked_font.h"

void settextstyle(int font, int direction, int size) {
    textsettingstype& t = layer().text;
    t.font = font;
    t.direction = direction;
    // Sizes below 1 are kept as 1, so 0 and -3 both give 1.
    t.charsize = size < 1 ? 1 : size;
}

void gettextsettings(textsettingstype* settings) {
    *settings = layer().text;
}

void outtextxy(int x, int y, const char* text) {
    const LayerState& s = layer();
    if (s.text.font == DEFAULT_FONT) {
        drawBitmapText(drawingSurface(), s.text.charsize, x, y, text, s.colour);
    } else {
        drawStrokedText(drawingSurface(), s.text.font, s.text.charsize, x, y, text, s.colour);
    }
}
