// The code page 437 accented Latin letters, composed from a stroked font's own glyphs.
#pragma once

#include "display/bgi/stroked_glyph.h"

// Fills the accented codes from the printable ones; accents keep within the font's rows, from
// `top` down to `bottom` (half units above the baseline).
void composeAccents(GlyphTable& glyphs, int top, int bottom);
