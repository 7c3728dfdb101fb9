#include "display/caratteri.h"

#include "display/bgi/stroked_font.h"

#include <array>

namespace {
// Heights count from the top of the font's tallest glyph to its deepest descender, so any text
// of that font fits.
constexpr std::array<StrokedScale, 6> scale{{
    // Name prompt: 54 characters from x 35 end before the border at x 636; its row ends above
    // the echoed name at y 130.
    {1, 2, 600, 800},
    // Rules: the longest 85-character line from x 10 ends before x 636; lines 20 rows apart
    // keep at least one free row between them.
    {6, 1, 460, 550},
    // Pile counts: two digits in rows 360-399, above the separator at y 400, left of the
    // computer's top card at x 529.
    {7, 2, 1000, 900},
    // Players' names: twelve "M"s (the widest letter) from x 60 end before the computer's name at
    // x 435; rows 170-209, above the card labels at y 210.
    {7, 3, 1100, 1000},
    // Title: "Il Tarpolino" from x 135 ends at x 505, centred on the screen; rows 1-69, above
    // the rules heading at y 70.
    {7, 6, 2240, 1830},
    // Winner's name: twelve "M"s from x 30 end before x 636; taller than the title, and above
    // the prompt at y 465.
    {7, 8, 1800, 2400},
}};
} // namespace

void impostaCaratteri() {
    useStrokedScales(scale);
}
