#include "display/bgi/stroked_font.h"

#include "display/bgi/raster.h"

#include "display/bgi/accents.h"
#include "display/bgi/graphics.h"
#include "display/bgi/jhf_reader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Scales are in thousandths of a pixel per Hershey unit; glyphs count in half units.
constexpr int scaleUnit = 1000 * subunits;

// Sizes the program has no scale for grow in proportion to the size, as its own scales roughly
// do.
constexpr int fallbackScalePerSize = 300;
constexpr int maxSize = 10;

struct Font {
    bool loaded = false;
    GlyphTable glyphs;
    // Height of the tallest printable glyph's top above the baseline.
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
std::span<const StrokedScale> programScales;

int fontSlot(int font) {
    for (std::size_t i = 0; i < fontFiles.size(); ++i) {
        if (fontFiles[i].font == font) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The file's glyphs in drawing units, with their advances, the font's rows and its accents, into
// the empty `font`.
void prepare(const JhfFont& file, Font& font) {
    font.loaded = true;
    int bottom = 0;
    for (int i = 0; i < jhfGlyphCount; ++i) {
        const JhfGlyph& source = file.glyphs[i];
        StrokedGlyph& glyph = font.glyphs[jhfFirstCode + i];
        int minX = std::numeric_limits<int>::max();
        int maxX = std::numeric_limits<int>::min();
        for (const std::vector<JhfVertex>& stroke : source.strokes) {
            std::vector<StrokePoint>& points = glyph.strokes.emplace_back();
            for (const JhfVertex& v : stroke) {
                points.push_back({v.x * subunits, v.y * subunits});
                minX = std::min(minX, v.x);
                maxX = std::max(maxX, v.x);
                font.top = std::max(font.top, v.y * subunits);
                bottom = std::min(bottom, v.y * subunits);
            }
        }
        glyph.advance = source.width * subunits;
        // Triplex "J" comes with zero width in its file: give it a right margin like its left one.
        if (source.width == 0 && maxX >= minX) {
            glyph.advance = (std::max(minX, 0) + maxX) * subunits;
        }
    }
    composeAccents(font.glyphs, font.top, bottom);
}

// Rounds value / scaleUnit to the nearest integer, halves upwards, for either sign.
int scaled(int value, int scale) {
    const long long product = static_cast<long long>(value) * scale + scaleUnit / 2;
    const long long quotient = product / scaleUnit;
    return static_cast<int>(product % scaleUnit < 0 ? quotient - 1 : quotient);
}

StrokedScale scaleFor(int font, int size) {
    for (const StrokedScale& c : programScales) {
        if (c.font == font && c.size == size) {
            return c;
        }
    }
    const int scale = std::clamp(size, 1, maxSize) * fallbackScalePerSize;
    return {font, size, scale, scale};
}

int errorCode(JhfStatus status) {
    switch (status) {
    case JhfStatus::missing:
        return grFontNotFound;
    case JhfStatus::unreadable:
        return grIOerror;
    default:
        return grInvalidFont;
    }
}

} // namespace

void useStrokedScales(std::span<const StrokedScale> scales) {
    programScales = scales;
}

FontLoad loadStrokedFonts(const FontSource& source) {
    // The files and the fonts on the heap: their tables take tens of KiB, more than the stack of
    // a program started with a small one holds.
    std::vector<Font> loaded(fontFiles.size());
    for (std::size_t i = 0; i < fontFiles.size(); ++i) {
        const auto file = std::make_unique<JhfFont>();
        const JhfStatus status = source(fontFiles[i].name, *file);
        if (status != JhfStatus::ok) {
            return {errorCode(status), fontFiles[i].name};
        }
        prepare(*file, loaded[i]);
    }
    std::move(loaded.begin(), loaded.end(), fonts.begin());
    return {grOk, {}};
}

FontLoad loadStrokedFonts(const char* dir) {
    int reason = 0;
    FontLoad result = loadStrokedFonts([dir, &reason](const char* name, JhfFont& file) {
        const JhfStatus status = readJhfFile(std::string(dir) + "/" + name, file);
        reason = status == JhfStatus::unreadable ? errno : 0;
        return status;
    });
    if (!result) {
        result.detail = std::string(dir) + "/" + result.detail;
    }
    // Why the system could not read it, in the system's words.
    if (reason != 0) {
        result.detail += std::string(": ") + std::strerror(reason);
    }
    return result;
}

void drawStrokedText(Framebuffer& fb, int font, int size, int x, int y, const char* text,
                     std::uint8_t colour) {
    const int slot = fontSlot(font);
    if (slot < 0 || !fonts[slot].loaded) {
        return;
    }
    const Font& f = fonts[slot];
    const StrokedScale scale = scaleFor(font, size);
    // The pen moves in font units and each vertex is scaled from there, so rounding never
    // accumulates along the text.
    int pen = 0;
    const auto pixelX = [&](const StrokePoint& v) { return x + scaled(pen + v.x, scale.xScale); };
    const auto pixelY = [&](const StrokePoint& v) { return y + scaled(f.top - v.y, scale.yScale); };
    for (const char* p = text; *p != '\0'; ++p) {
        const StrokedGlyph& glyph = f.glyphs[static_cast<unsigned char>(*p)];
        for (const std::vector<StrokePoint>& stroke : glyph.strokes) {
            if (stroke.size() == 1) {
                plot(fb, pixelX(stroke[0]), pixelY(stroke[0]), colour);
            }
            for (std::size_t i = 1; i < stroke.size(); ++i) {
                plotLine(fb, pixelX(stroke[i - 1]), pixelY(stroke[i - 1]), pixelX(stroke[i]),
                         pixelY(stroke[i]), colour);
            }
        }
        pen += glyph.advance;
    }
}
