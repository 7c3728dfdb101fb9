// The stroked fonts' glyphs as they are drawn.
#pragma once

#include <array>
#include <vector>

// Coordinates count half font units, so accents scaled down from whole glyphs keep their shape.
constexpr int subunits = 2;

struct StrokePoint {
    // From the pen's position, and upwards from the baseline.
    int x;
    int y;
};

struct StrokedGlyph {
    int advance = 0;
    std::vector<std::vector<StrokePoint>> strokes;
};

using GlyphTable = std::array<StrokedGlyph, 256>;
