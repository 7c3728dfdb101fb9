#include "display/bgi/stroked_font.h"

#include "display/bgi/raster.h"

// The library's header is plain C with no linkage guard of its own.
extern "C" {
#include <hersheyfont.h>
}

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace {

// Scales are in thousandths of a Hershey unit per pixel.
constexpr int scaleUnit = 1000;

struct Calibration {
    int font;
    int size;
    int xScale;
    int yScale;
};

// Each size the game draws, fitted to the narrowest place it is drawn in. Heights count from the
// top of the font's tallest glyph to its deepest descender, so any text of that font fits.
constexpr std::array<Calibration, 6> calibrations{{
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

// Sizes the game never draws grow in proportion to the size, as the calibrated ones roughly do.
constexpr int fallbackScalePerSize = 300;
constexpr int maxSize = 10;

struct Font {
    hershey_font* data = nullptr;
    // Advance of each code in font units; 0 for a code without a glyph.
    std::array<int, 256> advance{};
    // Height of the tallest glyph's top above the baseline, in font units.
    int top = 0;
};

struct FontFile {
    int font;
    const char* name;
};
constexpr std::array<FontFile, 3> fontFiles{
    {{1, "rowmant.jhf"}, {6, "rowmans.jhf"}, {7, "scriptc.jhf"}}};

// Loaded once and kept for the whole process, like the library's own font files.
std::array<Font, fontFiles.size()> fonts;

int fontSlot(int font) {
    for (std::size_t i = 0; i < fontFiles.size(); ++i) {
        if (fontFiles[i].font == font) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Fills advances and the top from the glyph data; false when the file held no glyph at all.
bool measure(Font& font) {
    bool any = false;
    font.top = 0;
    for (int code = 0; code < 256; ++code) {
        const hershey_glyph& glyph = font.data->glyphs[code];
        int minX = std::numeric_limits<int>::max();
        int maxX = std::numeric_limits<int>::min();
        for (const hershey_path* path = glyph.paths; path != nullptr; path = path->next) {
            for (int i = 0; i < path->nverts; ++i) {
                const hershey_vertex& v = path->verts[i];
                minX = std::min(minX, static_cast<int>(v.x));
                maxX = std::max(maxX, static_cast<int>(v.x));
                font.top = std::max(font.top, static_cast<int>(v.y));
            }
        }
        font.advance[code] = glyph.width;
        // Triplex "J" comes with zero width in its file: give it a right margin like its left one.
        if (glyph.width == 0 && maxX >= minX) {
            font.advance[code] = std::max(minX, 0) + maxX;
        }
        any = any || font.advance[code] > 0;
    }
    return any;
}

// Rounds value / scaleUnit to the nearest integer, halves upwards, for either sign.
int scaled(int value, int scale) {
    const long long product = static_cast<long long>(value) * scale + scaleUnit / 2;
    const long long quotient = product / scaleUnit;
    return static_cast<int>(product % scaleUnit < 0 ? quotient - 1 : quotient);
}

Calibration scaleFor(int font, int size) {
    for (const Calibration& c : calibrations) {
        if (c.font == font && c.size == size) {
            return c;
        }
    }
    const int scale = std::clamp(size, 1, maxSize) * fallbackScalePerSize;
    return {font, size, scale, scale};
}

} // namespace

bool loadStrokedFonts(const char* dir) {
    std::array<Font, fontFiles.size()> loaded;
    bool ok = true;
    for (std::size_t i = 0; i < fontFiles.size() && ok; ++i) {
        const std::string path = std::string(dir) + "/" + fontFiles[i].name;
        loaded[i].data = hershey_jhf_font_load(path.c_str());
        ok = loaded[i].data != nullptr && measure(loaded[i]);
    }
    if (!ok) {
        for (Font& font : loaded) {
            if (font.data != nullptr) {
                hershey_font_free(font.data);
            }
        }
        return false;
    }
    for (Font& font : fonts) {
        if (font.data != nullptr) {
            hershey_font_free(font.data);
        }
    }
    fonts = loaded;
    return true;
}

void drawStrokedText(Framebuffer& fb, int font, int size, int x, int y, const char* text,
                     std::uint8_t colour) {
    const int slot = fontSlot(font);
    if (slot < 0 || fonts[slot].data == nullptr) {
        return;
    }
    const Font& f = fonts[slot];
    const Calibration scale = scaleFor(font, size);
    // The pen moves in font units and each vertex is scaled from there, so rounding never
    // accumulates along the text.
    int pen = 0;
    const auto pixelX = [&](const hershey_vertex& v) {
        return x + scaled(pen + v.x, scale.xScale);
    };
    const auto pixelY = [&](const hershey_vertex& v) {
        return y + scaled(f.top - v.y, scale.yScale);
    };
    for (const char* p = text; *p != '\0'; ++p) {
        const auto code = static_cast<unsigned char>(*p);
        for (const hershey_path* path = f.data->glyphs[code].paths; path != nullptr;
             path = path->next) {
            if (path->nverts == 1) {
                plot(fb, pixelX(path->verts[0]), pixelY(path->verts[0]), colour);
            }
            for (int i = 1; i < path->nverts; ++i) {
                plotLine(fb, pixelX(path->verts[i - 1]), pixelY(path->verts[i - 1]),
                         pixelX(path->verts[i]), pixelY(path->verts[i]), colour);
            }
        }
        pen += f.advance[code];
    }
}
