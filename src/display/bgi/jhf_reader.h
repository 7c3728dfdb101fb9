// Reads Hershey fonts in the .jhf text format: one glyph per line (long ones run on over the
// following lines), a 5-character glyph number, a 3-character vertex count, then the vertices as
// character pairs offset from 'R', the first pair being the glyph's left and right bounds and
// " R" lifting the pen.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct JhfVertex {
    // Font units from the glyph's left bound, y upwards from the baseline.
    int x;
    int y;
    bool operator==(const JhfVertex&) const = default;
};

struct JhfGlyph {
    int width = 0;
    std::vector<std::vector<JhfVertex>> strokes;
};

// The printable codes, from the space, in the order the file holds them.
constexpr int jhfFirstCode = ' ';
constexpr int jhfLastCode = '~';
constexpr int jhfGlyphCount = jhfLastCode - jhfFirstCode + 1;

struct JhfFont {
    std::array<JhfGlyph, jhfGlyphCount> glyphs;
};

// Limits past which a file is taken as malformed, far above anything a Hershey font holds.
constexpr std::size_t jhfMaxFileSize = 64 * 1024;
// The printable codes, and the one after them (DEL) that the distributed files also hold.
constexpr int jhfMaxGlyphs = jhfGlyphCount + 1;
constexpr int jhfMaxVertices = 256;
// Coordinates from 'R' - 32 to 'R' + 32: half again the furthest the fonts reach (21).
constexpr int jhfMaxCoordinate = 32;

// False, leaving `font` unspecified, when the text is not a whole, well-formed font.
bool parseJhf(std::string_view text, JhfFont& font);

// `invalid` also for a file that is not a regular one (a directory, a FIFO, a device), which
// is never read; `unreadable` for one that exists but cannot be read, errno then telling why.
enum class JhfStatus { ok, missing, invalid, unreadable };
JhfStatus readJhfFile(const std::string& path, JhfFont& font);
