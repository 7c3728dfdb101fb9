/*
 * Compares a captured window with the frame it should show and returns the first mismatch as text,
 * or an empty string when there is none. pictureFault takes the placement from the window's size
 * alone, then checks the surround and, for a placement that isn't sharp, each picture pixel
 * exactly. A sharp placement goes on to sharpFault, which tests local colour ranges, then block
 * averages, then the average of the blocks together. Positions in messages count from the
 * picture's corner, except for the surround, where they count from the window's.
 */
#include "support/picture_check.h"

#include "display/bgi/framebuffer.h"
#include "display/ports/common/scaling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

using Rgb = std::array<double, 3>;

Rgb channels(std::uint32_t rgb) {
    return {static_cast<double>((rgb >> 16) & 0xFF), static_cast<double>((rgb >> 8) & 0xFF),
            static_cast<double>(rgb & 0xFF)};
}

// The shift drops the alpha byte, so the result compares directly with a palette entry and alpha
// is never checked.
std::uint32_t rgbOf(const Picture& p, int x, int y) {
    return p.pixels[static_cast<std::size_t>(y) * p.width + x] >> 8;
}

std::uint32_t colourOf(const Framebuffer& frame, int x, int y) {
    return egaPalette[frame.at(x, y) & 0x0F];
}

std::string at(const char* what, int x, int y) {
    std::ostringstream s;
    s << what << " at (" << x << ", " << y << ")";
    return s.str();
}

// How much of each game pixel the device pixel `o` of a side `picture` long covers.
struct Cover {
    // Index of a game column or row, depending on which side was passed to covers.
    int game;
    // Share of the device pixel's length, not of the game pixel's: the parts of one device pixel
    // add up to 1, apart from rounding.
    double part;
};

// With 960 device pixels over 640 game pixels the step is 2/3: device pixel 1 spans 0.667 to
// 1.333, so it gets game pixels 0 and 1 with a part of 0.5 each.
std::vector<std::vector<Cover>> covers(int picture, int frame) {
    std::vector<std::vector<Cover>> all(static_cast<std::size_t>(picture));
    const double step = static_cast<double>(frame) / picture;
    for (int o = 0; o < picture; ++o) {
        const double from = o * step;
        const double to = (o + 1) * step;
        for (int g = static_cast<int>(from); g < frame && g < to; ++g) {
            const double part = (std::min<double>(to, g + 1) - std::max<double>(from, g)) / step;
            // Rounding can push an end just past a whole number; this drops the sliver of a
            // neighbour that would result.
            if (part > 1e-9) {
                all[static_cast<std::size_t>(o)].push_back({g, part});
            }
        }
    }
    return all;
}

// The game pixels within one device pixel of device pixel `o`, first and last.
std::pair<int, int> near(int o, int picture, int frame) {
    const double step = static_cast<double>(frame) / picture;
    // Device pixel o ends at o + 1, so one more on either side makes the span o - 1 to o + 2. At a
    // step of 2/3, o = 4 spans 2 to 4, giving game pixels 2 and 3; the clamps matter at the
    // frame's edges.
    const int first = std::max(0, static_cast<int>(std::floor((o - 1) * step)));
    const int last = std::min(frame - 1, static_cast<int>(std::ceil((o + 2) * step)) - 1);
    return {first, last};
}

std::string sharpFault(const Framebuffer& frame, const Picture& shot, const FramePlacement& p) {
    const auto columns = covers(p.width, Framebuffer::width);
    const auto rows = covers(p.height, Framebuffer::height);
    // The frame filtered down: each device pixel the mean of what it covers.
    std::vector<Rgb> reference(static_cast<std::size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            Rgb sum{};
            for (const Cover& r : rows[static_cast<std::size_t>(y)]) {
                for (const Cover& c : columns[static_cast<std::size_t>(x)]) {
                    const Rgb colour = channels(colourOf(frame, c.game, r.game));
                    for (int k = 0; k < 3; ++k) {
                        // The row's and column's parts multiply to a share of area, so the
                        // finished sum is already the mean, on the 0 to 255 scale.
                        sum[k] += colour[k] * r.part * c.part;
                    }
                }
            }
            reference[static_cast<std::size_t>(y) * p.width + x] = sum;
        }
    }
    for (int y = 0; y < p.height; ++y) {
        const auto [top, bottom] = near(y, p.height, Framebuffer::height);
        for (int x = 0; x < p.width; ++x) {
            const auto [left, right] = near(x, p.width, Framebuffer::width);
            // The range starts inverted, so the first game pixel sets both ends.
            Rgb low{255, 255, 255};
            Rgb high{0, 0, 0};
            for (int gy = top; gy <= bottom; ++gy) {
                for (int gx = left; gx <= right; ++gx) {
                    const Rgb c = channels(colourOf(frame, gx, gy));
                    for (int k = 0; k < 3; ++k) {
                        low[k] = std::min(low[k], c[k]);
                        high[k] = std::max(high[k], c[k]);
                    }
                }
            }
            const Rgb shown = channels(rgbOf(shot, p.x + x, p.y + y));
            for (int k = 0; k < 3; ++k) {
                // Away from edges low equals high, the one colour there; blends round.
                const double slack = low[k] == high[k] ? 0 : 1;
                if (shown[k] < low[k] - slack || shown[k] > high[k] + slack) {
                    return at("a colour from nowhere near", x, y);
                }
            }
        }
    }
    // Averages over blocks of device pixels. The sharp blend across an edge is narrower than the
    // device pixel that filtering by area spreads it over: among crowded one-pixel details a
    // block differs by up to a tenth of full contrast; a picture off by a pixel, by a quarter.
    constexpr int block = 4;
    constexpr double blockTolerance = 28;
    Rgb total{};
    Rgb referenceTotal{};
    // Only whole blocks count: at a width of 1282 the last two columns get the range check above
    // but enter no average.
    for (int by = 0; by + block <= p.height; by += block) {
        for (int bx = 0; bx + block <= p.width; bx += block) {
            Rgb sum{};
            Rgb expected{};
            for (int y = by; y < by + block; ++y) {
                for (int x = bx; x < bx + block; ++x) {
                    const Rgb shown = channels(rgbOf(shot, p.x + x, p.y + y));
                    const Rgb& r = reference[static_cast<std::size_t>(y) * p.width + x];
                    for (int k = 0; k < 3; ++k) {
                        sum[k] += shown[k];
                        expected[k] += r[k];
                    }
                }
            }
            for (int k = 0; k < 3; ++k) {
                total[k] += sum[k];
                referenceTotal[k] += expected[k];
                // These are sums over 16 pixels, so the limit is 28 * 16 = 448 per channel.
                if (std::abs(sum[k] - expected[k]) > blockTolerance * block * block) {
                    return at("a block's average unlike the frame's", bx, by);
                }
            }
        }
    }
    // The integer divisions round each side down to whole blocks, matching the pixels gathered in
    // the totals.
    const double pixels = static_cast<double>(p.width / block * block) * (p.height / block * block);
    for (int k = 0; k < 3; ++k) {
        // Half a level on average is far tighter than the block limit, so it catches a slight
        // shift spread over the whole picture that each block would let through.
        if (std::abs(total[k] - referenceTotal[k]) > 0.5 * pixels) {
            return "the picture's average unlike the frame's";
        }
    }
    return {};
}

} // namespace

std::string pictureFault(const Framebuffer& frame, const Picture& shot) {
    const FramePlacement p = placeFrame(shot.width, shot.height);
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const bool inside = x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height;
            if (!inside && rgbOf(shot, x, y) != 0) {
                return at("not black around the picture", x, y);
            }
            // Integer division maps a block of device pixels to one game pixel: at scale 2,
            // offsets 4 and 5 both read game pixel 2.
            if (inside && !p.sharp &&
                rgbOf(shot, x, y) != colourOf(frame, (x - p.x) / p.scale, (y - p.y) / p.scale)) {
                return at("not the frame's colour", x - p.x, y - p.y);
            }
        }
    }
    return p.sharp ? sharpFault(frame, shot, p) : std::string{};
}
