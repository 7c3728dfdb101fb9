/*
 * Draws the changed part of a 16-colour frame, enlarged, into a buffer of device pixels. draw()
 * first brings the cached tables up to date: the colours for the pixel format, and for the device
 * columns and rows the two game pixels each one mixes and their weight. It then stretches the
 * needed game rows sideways, mixes neighbouring ones vertically and converts the result if the
 * format needs it; an output row alike to the one before is only copied. The tables outlive a call
 * and depend on format and size alone, while the row buffers start each drawing as unfilled, since
 * the frame may have changed.
 */
#include "display/ports/common/frame_scaler.h"

#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Pictures of more bytes than this are written past the caches, which would only hold the end of
// them: skipping the cache spares reading in every line before it is overwritten.
constexpr std::size_t streamedBytes = std::size_t{8} << 20;

void writeRow(const std::uint8_t* from, std::size_t bytes, std::uint8_t* out,
              [[maybe_unused]] bool stream) {
#if defined(__SSE2__)
    if (stream) {
        // A streaming store faults on an address that is not a multiple of 16, so the bytes up to
        // the next multiple are copied plainly: 12 for an address 4 past one, none for an aligned
        // one. A row may end before that, hence the min().
        const std::size_t head =
            std::min(bytes, (16 - reinterpret_cast<std::uintptr_t>(out) % 16) % 16);
        std::memcpy(out, from, head);
        std::size_t k = head;
        for (; k + 16 <= bytes; k += 16) {
            _mm_stream_si128(reinterpret_cast<__m128i*>(out + k),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k)));
        }
        std::memcpy(out + k, from + k, bytes - k);
        return;
    }
#endif
    std::memcpy(out, from, bytes);
}

// Makes the rows written past the cache seen by whoever reads the picture next.
void endStreaming() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

// Two pixels of byte-sized channels mixed, `weight` out of 256 of the second, every channel at
// once: alternate bytes apart, so that no channel's product reaches the next.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    const std::uint32_t keep = 256 - weight;
    // A product sum reaches at most 255 * 256 + 128 = 65408, which fits the 16 bits between one
    // channel and the next. The 0x80 in each half rounds to the nearest value.
    const std::uint32_t even =
        (((a & 0x00FF00FF) * keep + (b & 0x00FF00FF) * weight + 0x00800080) >> 8) & 0x00FF00FF;
    // These channels were moved down 8 bits before multiplying, so their results already lie in
    // the right bytes and are only masked.
    const std::uint32_t odd =
        (((a >> 8) & 0x00FF00FF) * keep + ((b >> 8) & 0x00FF00FF) * weight + 0x00800080) &
        0xFF00FF00;
    return even | odd;
}

// Two rows mixed channel by channel, `weight` out of 256 of the second: a working pixel's bytes
// are its channels. In blocks of a fixed length, which the compiler vectorises.
void mixRows(const std::uint32_t* first, const std::uint32_t* second, std::uint32_t weight,
             std::size_t pixels, std::uint8_t* __restrict out) {
    constexpr std::size_t block = 32;
    const auto* __restrict a = reinterpret_cast<const std::uint8_t*>(first);
    const auto* __restrict b = reinterpret_cast<const std::uint8_t*>(second);
    // Weights run from 0 to 256 inclusive, one more than a byte holds.
    const auto keep = static_cast<std::uint16_t>(256 - weight);
    const auto take = static_cast<std::uint16_t>(weight);
    const std::size_t bytes = pixels * 4;
    std::size_t k = 0;
    for (; k + block <= bytes; k += block) {
        for (std::size_t j = k; j < k + block; ++j) {
            out[j] = static_cast<std::uint8_t>((a[j] * keep + b[j] * take + 128) >> 8);
        }
    }
    for (; k < bytes; ++k) {
        out[k] = static_cast<std::uint8_t>((a[k] * keep + b[k] * take + 128) >> 8);
    }
}

// A channel that is absent, or is exactly one byte of the pixel: 0x00FF0000 passes, while
// 0x03FC0000 has eight bits but straddles two bytes and fails.
bool wholeBytes(std::uint32_t mask) {
    return mask == 0 || (std::popcount(mask) == 8 && std::countr_zero(mask) % 8 == 0 &&
                         (mask >> std::countr_zero(mask)) == 0xFF);
}

// An 8-bit channel's value in the bits of `mask`: its top bits where there are fewer, its own
// bits repeated where there are more.
std::uint32_t channelBits(std::uint32_t value, std::uint32_t mask) {
    // An empty mask has 32 trailing zeros, and shifting by that many is undefined.
    if (mask == 0) {
        return 0;
    }
    // For the mask 0xF800, 200 becomes 200 >> 3 = 25, placed at bit 11. For ten bits, 255 becomes
    // 1020 | 3 = 1023, so full intensity stays full. The mask's bits must be contiguous, and no
    // more than 16.
    const int bits = std::popcount(mask);
    const std::uint32_t scaled =
        bits <= 8 ? value >> (8 - bits) : (value << (bits - 8)) | (value >> (16 - bits));
    return (scaled << std::countr_zero(mask)) & mask;
}

std::uint8_t* rowAt(const PixelBuffer& target, int x, int y) {
    return static_cast<std::uint8_t*>(target.pixels) +
           static_cast<std::ptrdiff_t>(y) * target.pitch +
           static_cast<std::ptrdiff_t>(x) * target.format.bytes;
}

} // namespace

std::array<std::uint32_t, 16> paletteIn(const PixelFormat& format) {
    std::array<std::uint32_t, 16> pixels{};
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t rgb = egaPalette[i];
        pixels[i] = channelBits((rgb >> 16) & 0xFF, format.redMask) |
                    channelBits((rgb >> 8) & 0xFF, format.greenMask) |
                    channelBits(rgb & 0xFF, format.blueMask) | format.opaque;
    }
    return pixels;
}

// Device pixel o's centre, in the enlarged frame's pixels, is (o + 1/2) * scale * frameLength /
// pictureLength; the bilinear filter mixes the two enlarged pixels whose centres are either side,
// which are of one game pixel except at its edges.
bool FrameScaler::Taps::build(int pictureLength, int frameLength, int factor) {
    // frameLength is not compared, so one Taps must keep to one frame dimension. The result tells
    // the caller whether anything derived from the taps has to be rebuilt.
    if (pictureLength == length && factor == scale) {
        return false;
    }
    length = pictureLength;
    scale = factor;
    first.resize(static_cast<std::size_t>(length));
    next.resize(first.size());
    weight.resize(first.size());
    const long long enlarged = static_cast<long long>(factor) * frameLength;
    const long long denominator = 2LL * length;
    for (int o = 0; o < length; ++o) {
        // Half an enlarged pixel is taken off, as centres lie at halves, and the clamp keeps the
        // first device pixels from reaching before the frame. With 640 game pixels, factor 2 and a
        // picture of 960, the denominator is 1920: device pixel 0 gives 320, pixel 1 gives 2880
        // and pixel 2 gives 5440.
        const long long numerator = std::max(0LL, (2LL * o + 1) * enlarged - length);
        const long long pixel = numerator / denominator;
        const long long fraction = numerator % denominator;
        const auto i = static_cast<std::size_t>(o);
        // In that example pixel 1 falls on enlarged pixel 1, remainder 960: it mixes game pixels 0
        // and 1 with weight 128. Pixels 0 and 2 have both neighbours inside one game pixel, so
        // their weight is 0 and they stay sharp.
        first[i] = static_cast<std::uint16_t>(pixel / factor);
        next[i] = static_cast<std::uint16_t>(std::min(pixel + 1, enlarged - 1) / factor);
        weight[i] =
            next[i] == first[i]
                ? 0
                : static_cast<std::uint16_t>((fraction * 256 + denominator / 2) / denominator);
    }
    return true;
}

void FrameScaler::setFormat(const PixelFormat& format) {
    if (format.bytes == format_.bytes && format.redMask == format_.redMask &&
        format.greenMask == format_.greenMask && format.blueMask == format_.blueMask &&
        format.opaque == format_.opaque) {
        return;
    }
    format_ = format;
    // Only whole-byte channels can be mixed byte by byte in the device's own format. The opaque
    // bits are mixed along with them and survive: two bytes of 255 mix to 255 at any weight.
    direct_ = format.bytes == 4 && wholeBytes(format.redMask) && wholeBytes(format.greenMask) &&
              wholeBytes(format.blueMask) && wholeBytes(format.opaque);
    for (std::uint32_t v = 0; v < 256; ++v) {
        redBits_[v] = channelBits(v, format.redMask);
        greenBits_[v] = channelBits(v, format.greenMask);
        blueBits_[v] = channelBits(v, format.blueMask);
    }
    const std::array<std::uint32_t, 16> palette = paletteIn(format);
    for (std::size_t i = 0; i < 16; ++i) {
        // Otherwise the working pixels stay 0xRRGGBB until store() converts them, after mixing.
        colours_[i] = direct_ ? palette[i] : egaPalette[i];
    }
}

void FrameScaler::horizontal(const Framebuffer& frame, int row, int from, int to,
                             std::uint32_t* out) const {
    const std::uint8_t* in = &frame.pixels[static_cast<std::size_t>(row) * Framebuffer::width];
    // The drawing may begin inside a run, so the count below is taken from o and not from the
    // run's start: a run of 5 from column 10, entered at column 12, yields 3 pixels. It is cut at
    // `to` likewise.
    std::size_t r = runOf_[static_cast<std::size_t>(from)];
    for (int o = from; o < to; ++r) {
        const Run& run = runs_[r];
        const int count = std::min<int>(static_cast<int>(run.start) + run.count, to) - o;
        std::uint32_t colour = colours_[in[run.first] & 0x0F];
        if (run.weight != 0) {
            const std::uint32_t other = colours_[in[run.next] & 0x0F];
            colour = colour == other ? colour : blend(colour, other, run.weight);
        }
        out = std::fill_n(out, count, colour);
        o += count;
    }
}

void FrameScaler::buildRuns() {
    runs_.clear();
    runOf_.resize(columns_.first.size());
    for (std::size_t o = 0; o < columns_.first.size(); ++o) {
        const std::uint16_t first = columns_.first[o];
        const std::uint16_t weight = columns_.weight[o];
        // Only unmixed device pixels of the same game pixel share a run. A mixed one stands alone,
        // and the pixel after it starts a new run, or it would take on the mixed colour.
        if (runs_.empty() || weight != 0 || runs_.back().weight != 0 ||
            runs_.back().first != first) {
            runs_.push_back({static_cast<std::uint32_t>(o), first, columns_.next[o], weight, 0});
        }
        ++runs_.back().count;
        runOf_[o] = static_cast<std::uint32_t>(runs_.size() - 1);
    }
}

void FrameScaler::store(const std::uint32_t* row, int count, void* out) const {
    if (direct_) {
        std::memcpy(out, row, static_cast<std::size_t>(count) * 4);
        return;
    }
    // A lookup per channel in the tables setFormat() filled, joined by OR since the masks do not
    // overlap.
    const auto pixel = [this](std::uint32_t rgb) {
        return redBits_[(rgb >> 16) & 0xFF] | greenBits_[(rgb >> 8) & 0xFF] |
               blueBits_[rgb & 0xFF] | format_.opaque;
    };
    if (format_.bytes == 4) {
        auto* o = static_cast<std::uint32_t*>(out);
        std::transform(row, row + count, o, pixel);
    } else {
        auto* o = static_cast<std::uint16_t*>(out);
        std::transform(row, row + count, o, [&pixel](std::uint32_t rgb) {
            return static_cast<std::uint16_t>(pixel(rgb));
        });
    }
}

FrameArea FrameScaler::draw(const Framebuffer& frame, const FrameArea& area,
                            const FramePlacement& at, const PixelBuffer& target) {
    if (area.empty() || at.width <= 0 || at.height <= 0) {
        return {};
    }
    setFormat(target.format);
    if (columns_.build(at.width, Framebuffer::width, at.scale)) {
        buildRuns();
    }
    rows_.build(at.height, Framebuffer::height, at.scale);
    // A sharp picture's device pixels at a game pixel's edge show the game pixels either side.
    const int margin = at.sharp ? 1 : 0;
    const auto span = [margin](int from, int count, int frameLength, int pictureLength, int offset,
                               int limit) {
        // The start rounds down and the end rounds up, so a partly covered device pixel is
        // redrawn. Game columns 100 to 109 with a margin of 1, from 640 to 960 pixels, give device
        // columns 148 up to, not including, 167. Both ends count from the picture's corner, and
        // the offset clips them to the target.
        const long long first = std::max(0, from - margin);
        const long long last = std::min(frameLength, from + count + margin);
        return std::pair{std::max<long long>(first * pictureLength / frameLength, -offset),
                         std::min<long long>((last * pictureLength + frameLength - 1) / frameLength,
                                             limit - offset)};
    };
    const auto [left, right] =
        span(area.x, area.width, Framebuffer::width, at.width, at.x, target.width);
    const auto [top, bottom] =
        span(area.y, area.height, Framebuffer::height, at.height, at.y, target.height);
    if (right <= left || bottom <= top) {
        return {};
    }
    const int from = static_cast<int>(left);
    const int count = static_cast<int>(right - left);
    const auto width = static_cast<std::size_t>(count);
    upper_.resize(width);
    lower_.resize(width);
    blended_.resize(width);
    // No game row is held yet: the buffers may still contain rows of an earlier frame or width.
    int upperRow = -1;
    int lowerRow = -1;
    const auto rowOf = [&](int game, int& held, std::vector<std::uint32_t>& into, int& other,
                           std::vector<std::uint32_t>& otherRow) {
        // Moving down the picture, the lower row of one mix becomes the upper row of the next;
        // swapping the buffers saves stretching it again.
        if (held != game && other == game) {
            std::swap(into, otherRow);
            std::swap(held, other);
        }
        if (held != game) {
            horizontal(frame, game, from, from + count, into.data());
            held = game;
        }
    };
    // Game rows alike to the one above them are done as that one: screens are mostly large
    // areas of one colour.
    const int firstRow = rows_.first[static_cast<std::size_t>(top)];
    const int lastRow = rows_.next[static_cast<std::size_t>(bottom - 1)];
    for (int g = firstRow; g <= lastRow; ++g) {
        const std::uint8_t* row = &frame.pixels[static_cast<std::size_t>(g) * Framebuffer::width];
        // Rows 10, 11 and 12, if identical, all map to 10. The first row is not compared with the
        // one above, whose entry may be left from an earlier call.
        like_[static_cast<std::size_t>(g)] =
            g > firstRow && std::memcmp(row, row - Framebuffer::width, Framebuffer::width) == 0
                ? like_[static_cast<std::size_t>(g - 1)]
                : static_cast<std::uint16_t>(g);
    }
    const std::size_t bytes = width * static_cast<std::size_t>(target.format.bytes);
    // Judged by the part drawn, not the whole picture: 1920 x 1080 pixels of 4 bytes stay just
    // under the limit, 2560 x 1440 exceed it.
    const bool stream = bytes * static_cast<std::size_t>(bottom - top) > streamedBytes;
    converted_.resize(width * 4);
    // The last distinct row, in the destination's pixels, which rows alike to it are copies of.
    const std::uint8_t* shown = nullptr;
    int shownUpper = -1;
    int shownLower = -1;
    std::uint32_t shownWeight = 0;
    for (int y = static_cast<int>(top); y < bottom; ++y) {
        const auto i = static_cast<std::size_t>(y);
        const int upper = like_[rows_.first[i]];
        const int lower = like_[rows_.next[i]];
        // Mixing two identical rows would change nothing, so it is skipped.
        const std::uint32_t weight = upper == lower ? 0 : rows_.weight[i];
        std::uint8_t* out = rowAt(target, at.x + from, at.y + y);
        // The lower row counts only when it has a weight; without one, a different lower row still
        // allows a copy.
        if (shown == nullptr || upper != shownUpper ||
            (weight == 0 ? shownWeight != 0 : lower != shownLower || weight != shownWeight)) {
            shownUpper = upper;
            shownLower = lower;
            shownWeight = weight;
            rowOf(upper, upperRow, upper_, lowerRow, lower_);
            const std::uint32_t* pixels = upper_.data();
            if (weight != 0) {
                // A weight here means that the two rows differ, so this call cannot swap away the
                // upper row just prepared.
                rowOf(lower, lowerRow, lower_, upperRow, upper_);
                // Mixed straight into a destination row that stays in the cache, for the rows
                // alike to it to be copied from.
                if (direct_ && !stream) {
                    mixRows(upper_.data(), lower_.data(), weight, width, out);
                    shown = out;
                    continue;
                }
                mixRows(upper_.data(), lower_.data(), weight, width,
                        reinterpret_cast<std::uint8_t*>(blended_.data()));
                pixels = blended_.data();
            }
            if (direct_) {
                // Points into a working buffer without copying. Those buffers change only when a
                // new distinct row is made, which sets `shown` again.
                shown = reinterpret_cast<const std::uint8_t*>(pixels);
            } else {
                store(pixels, count, converted_.data());
                shown = converted_.data();
            }
        }
        writeRow(shown, bytes, out, stream);
    }
    if (stream) {
        endStreaming();
    }
    // In the target's coordinates, clipped to it, so that the caller knows what to send on.
    return {at.x + from, at.y + static_cast<int>(top), count, static_cast<int>(bottom - top)};
}
