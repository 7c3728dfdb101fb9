#include "display/bgi/accents.h"

#include <algorithm>
#include <limits>

namespace {

enum class Accent { grave, acute, circumflex, diaeresis, tilde, ring, cedilla };

struct Composed {
    unsigned char code;
    char base;
    Accent accent;
};

// The code page's accented letters with a base letter in the fonts; the ligatures and currency
// signs among codes 128-165 have none and stay without a glyph.
constexpr Composed composedLetters[] = {
    {128, 'C', Accent::cedilla},    {129, 'u', Accent::diaeresis}, {130, 'e', Accent::acute},
    {131, 'a', Accent::circumflex}, {132, 'a', Accent::diaeresis}, {133, 'a', Accent::grave},
    {134, 'a', Accent::ring},       {135, 'c', Accent::cedilla},   {136, 'e', Accent::circumflex},
    {137, 'e', Accent::diaeresis},  {138, 'e', Accent::grave},     {139, 'i', Accent::diaeresis},
    {140, 'i', Accent::circumflex}, {141, 'i', Accent::grave},     {142, 'A', Accent::diaeresis},
    {143, 'A', Accent::ring},       {144, 'E', Accent::acute},     {147, 'o', Accent::circumflex},
    {148, 'o', Accent::diaeresis},  {149, 'o', Accent::grave},     {150, 'u', Accent::circumflex},
    {151, 'u', Accent::grave},      {152, 'y', Accent::diaeresis}, {153, 'O', Accent::diaeresis},
    {154, 'U', Accent::diaeresis},  {160, 'a', Accent::acute},     {161, 'i', Accent::acute},
    {162, 'o', Accent::acute},      {163, 'u', Accent::acute},     {164, 'n', Accent::tilde},
    {165, 'N', Accent::tilde},
};

using Strokes = std::vector<std::vector<StrokePoint>>;

struct Box {
    int left = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    int bottom = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::min();
    bool empty() const { return right < left; }
    int width() const { return right - left; }
    int height() const { return top - bottom; }
    int centre() const { return (left + right) / 2; }
};

Box inkOf(const Strokes& strokes) {
    Box box;
    for (const auto& stroke : strokes) {
        for (const StrokePoint& p : stroke) {
            box.left = std::min(box.left, p.x);
            box.right = std::max(box.right, p.x);
            box.bottom = std::min(box.bottom, p.y);
            box.top = std::max(box.top, p.y);
        }
    }
    return box;
}

int rounded(long long numerator, long long denominator) {
    const long long half = denominator / 2;
    return static_cast<int>(numerator >= 0 ? (numerator + half) / denominator
                                           : -((-numerator + half) / denominator));
}

// The mark's ink scaled into a box at most `width` x `height`, its bottom centre at (x, y);
// `shear` leans it by that many horizontal units per unit of height, in hundredths.
Strokes placed(const Strokes& mark, int x, int y, int width, int height, int shear = 0) {
    const Box ink = inkOf(mark);
    // Scale numerator / denominator: the one that makes the mark fit both ways.
    long long numerator = height;
    long long denominator = std::max(ink.height(), 1);
    if (ink.width() > 0 && static_cast<long long>(ink.width()) * numerator > width * denominator) {
        numerator = width;
        denominator = ink.width();
    }
    Strokes out;
    for (const auto& stroke : mark) {
        auto& points = out.emplace_back();
        for (const StrokePoint& p : stroke) {
            const int dy = rounded((p.y - ink.bottom) * numerator, denominator);
            const int dx = rounded((2LL * p.x - ink.left - ink.right) * numerator, 2 * denominator);
            points.push_back({x + dx + rounded(static_cast<long long>(dy) * shear, 100), y + dy});
        }
    }
    return out;
}

// The glyph each accent is drawn from.
char markOf(Accent accent) {
    switch (accent) {
    case Accent::diaeresis:
        return '.';
    case Accent::tilde:
        return '~';
    case Accent::ring:
        return 'o';
    case Accent::cedilla:
        return ',';
    default:
        return '\'';
    }
}

void append(Strokes& to, const Strokes& from) {
    to.insert(to.end(), from.begin(), from.end());
}

} // namespace

void composeAccents(GlyphTable& glyphs, int top, int bottom) {
    const auto strokesOf = [&](char c) -> const Strokes& {
        return glyphs[static_cast<unsigned char>(c)].strokes;
    };
    const int xHeight = inkOf(strokesOf('x')).top;
    // Accents over capitals fill the little room left below the font's top; lower-case ones
    // sit a unit above the x-height and stay short.
    const int gap = subunits;
    // How far acute and grave accents lean, in hundredths of their height.
    constexpr int lean = 60;
    for (const Composed& c : composedLetters) {
        Strokes strokes = strokesOf(c.base);
        // The accent takes the place of the dot over an "i".
        if (c.base == 'i') {
            std::erase_if(strokes, [&](const auto& stroke) {
                return inkOf(Strokes{stroke}).bottom > xHeight;
            });
        }
        const Box base = inkOf(strokes);
        const Strokes& mark = strokesOf(markOf(c.accent));
        const Box markInk = inkOf(mark);
        if (base.empty() || markInk.empty()) {
            continue;
        }
        const bool capital = base.top > xHeight + gap;
        const int above = capital ? base.top + gap / 2 : base.top + gap;
        const int room = top - above;
        const int height = capital ? room : std::min(room, 6 * subunits);
        const int width = std::max(base.width(), 4 * subunits);
        const int centre = base.centre();
        switch (c.accent) {
        case Accent::grave:
        case Accent::acute: {
            append(strokes, placed(mark, centre, above, width / 2, height,
                                   c.accent == Accent::acute ? lean : -lean));
            break;
        }
        case Accent::circumflex: {
            // Two leaning strokes whose tops meet over the centre.
            const int arm = rounded(static_cast<long long>(height) * lean, 100);
            append(strokes, placed(mark, centre - arm, above, width, height, lean));
            append(strokes, placed(mark, centre + arm, above, width, height, -lean));
            break;
        }
        case Accent::diaeresis: {
            const int dotHeight = std::min(height, markInk.height());
            const int apart = std::max(markInk.width() * 3 / 2, 2 * subunits);
            append(strokes, placed(mark, centre - apart, above, width, dotHeight));
            append(strokes, placed(mark, centre + apart, above, width, dotHeight));
            break;
        }
        case Accent::tilde:
            append(strokes, placed(mark, centre, above, width * 3 / 4, height / 2));
            break;
        case Accent::ring:
            append(strokes, placed(mark, centre, above, width / 2, height * 2 / 3));
            break;
        case Accent::cedilla: {
            const int depth = std::min(markInk.height(), base.bottom - bottom);
            append(strokes, placed(mark, centre, base.bottom - depth, width, depth));
            break;
        }
        }
        glyphs[c.code] = {glyphs[static_cast<unsigned char>(c.base)].advance, std::move(strokes)};
    }
}
