#include "display/ports/common/frame_scaler.h"

#include "display/ports/common/frame_changes.h"
#include "support/picture_check.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr std::uint32_t untouched = 0x12345678;

// Game-like content: filled boxes, one-pixel lines both ways, lone pixels and a checkerboard.
Framebuffer scene(unsigned seed) {
    Framebuffer f;
    std::mt19937 random(seed);
    const auto any = [&random](int n) { return static_cast<int>(random() % n); };
    const auto set = [&f](int x, int y, int colour) {
        if (x >= 0 && x < Framebuffer::width && y >= 0 && y < Framebuffer::height) {
            f.pixels[static_cast<std::size_t>(y) * Framebuffer::width + x] =
                static_cast<std::uint8_t>(colour);
        }
    };
    for (int i = 0; i < 40; ++i) {
        const int x = any(640), y = any(480), w = 1 + any(120), h = 1 + any(90), c = any(16);
        for (int yy = y; yy < y + h; ++yy) {
            for (int xx = x; xx < x + w; ++xx) {
                set(xx, yy, c);
            }
        }
    }
    for (int i = 0; i < 30; ++i) {
        const int x = any(640), y = any(480), length = any(300), c = any(16);
        for (int k = 0; k < length; ++k) {
            set(i % 2 == 0 ? x + k : x, i % 2 == 0 ? y : y + k, c);
        }
    }
    for (int i = 0; i < 500; ++i) {
        set(any(640), any(480), any(16));
    }
    for (int y = 400; y < 440; ++y) {
        for (int x = 500; x < 560; ++x) {
            set(x, y, (x + y) % 2 == 0 ? 15 : 1);
        }
    }
    // Each edge of the frame a colour of its own.
    for (int x = 0; x < 640; ++x) {
        set(x, 0, 14);
        set(x, 479, 12);
    }
    for (int y = 0; y < 480; ++y) {
        set(0, y, 10);
        set(639, y, 9);
    }
    return f;
}

// Pixels as 0xRRGGBBAA, each 32-bit word in this machine's order, for the picture check.
const PixelFormat rgbaWords{4, 0xFF000000, 0xFF0000, 0xFF00, 0xFF};

Picture window(int width, int height, std::uint32_t fill) {
    return {width, height,
            std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, fill)};
}

PixelBuffer bufferOf(Picture& p, const PixelFormat& format = rgbaWords) {
    return {p.pixels.data(), p.width * 4, p.width, p.height, format};
}

// The frame drawn whole into a window of that size, placed by the rule, black around.
Picture shown(const Framebuffer& frame, int width, int height) {
    Picture p = window(width, height, 0x000000FF);
    FrameScaler scaler;
    scaler.draw(frame, wholeFrame, placeFrame(width, height), bufferOf(p));
    return p;
}

} // namespace

TEST(FrameScaler, WholeFactorsAreTheFrameBlockForBlock) {
    const Framebuffer frame = scene(1);
    for (const WindowSize size :
         {WindowSize{640, 480}, WindowSize{1280, 1030}, WindowSize{1931, 1440},
          WindowSize{1920, 1080}, WindowSize{2560, 1920}}) {
        ASSERT_FALSE(placeFrame(size.width, size.height).sharp);
        EXPECT_EQ(pictureFault(frame, shown(frame, size.width, size.height)), "")
            << size.width << "x" << size.height;
    }
}

TEST(FrameScaler, SharpPicturesBlendOnlyAtEdgesAndAverageLikeTheFrame) {
    for (const WindowSize size : {
             WindowSize{1366, 768},
             WindowSize{1600, 900},
             WindowSize{2880, 1800},
             WindowSize{2560, 1410},
             WindowSize{1170, 2532},
             WindowSize{640, 400},
             WindowSize{320, 240},
             WindowSize{1279, 959},
             WindowSize{2000, 565},
         }) {
        const FramePlacement p = placeFrame(size.width, size.height);
        ASSERT_TRUE(p.sharp);
        const Framebuffer frame = scene(static_cast<unsigned>(size.width));
        EXPECT_EQ(pictureFault(frame, shown(frame, size.width, size.height)), "")
            << size.width << "x" << size.height;
    }
}

// The check itself, on pictures a little wrong: one that is not the frame is told apart.
TEST(FrameScaler, ThePictureCheckFindsPicturesOffByAPixel) {
    const Framebuffer frame = scene(7);
    for (const WindowSize size : {WindowSize{1366, 768}, WindowSize{1280, 960}}) {
        const Picture right = shown(frame, size.width, size.height);
        Picture shifted = right;
        const FramePlacement p = placeFrame(size.width, size.height);
        for (int y = p.y; y < p.y + p.height; ++y) {
            for (int x = p.x + p.width - 1; x > p.x; --x) {
                shifted.pixels[y * size.width + x] = shifted.pixels[y * size.width + x - 1];
            }
        }
        EXPECT_NE(pictureFault(frame, shifted), "") << size.width << "x" << size.height;
        Picture smudged = right;
        smudged.pixels[(p.y + 300) * size.width + p.x + 400] ^= 0x80808000;
        EXPECT_NE(pictureFault(frame, smudged), "") << size.width << "x" << size.height;
    }
}

TEST(FrameScaler, EveryPixelFormatGetsThePaletteColours) {
    Framebuffer frame;
    for (int i = 0; i < 16; ++i) {
        frame.pixels[i] = static_cast<std::uint8_t>(i);
    }
    FrameScaler scaler;
    // 16-bit 5-6-5, as SDL maps colours there: each channel's top bits.
    std::vector<std::uint16_t> narrow(640 * 480, 0);
    scaler.draw(frame, wholeFrame, placeFrame(640, 480),
                {narrow.data(), 640 * 2, 640, 480, {2, 0xF800, 0x07E0, 0x001F}});
    // R, G, B, A bytes, as a canvas holds them.
    std::vector<std::uint8_t> bytes(640 * 480 * 4, 0);
    scaler.draw(frame, wholeFrame, placeFrame(640, 480),
                {bytes.data(), 640 * 4, 640, 480, PixelFormat::rgba()});
    // Ten bits a channel.
    std::vector<std::uint32_t> deep(640 * 480, 0);
    scaler.draw(frame, wholeFrame, placeFrame(640, 480),
                {deep.data(), 640 * 4, 640, 480, {4, 0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000}});
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t rgb = egaPalette[i];
        const std::uint32_t r = rgb >> 16, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
        EXPECT_EQ(narrow[i], ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)) << i;
        EXPECT_EQ(bytes[4 * i], r) << i;
        EXPECT_EQ(bytes[4 * i + 1], g) << i;
        EXPECT_EQ(bytes[4 * i + 2], b) << i;
        EXPECT_EQ(bytes[4 * i + 3], 0xFF) << i;
        const auto ten = [](std::uint32_t v) { return v * 1023 / 255; };
        EXPECT_EQ(deep[i], 0xC0000000 | (ten(r) << 20) | (ten(g) << 10) | ten(b)) << i;
    }
}

// A frame drawn whole, then changed and only its changed area drawn again: the same picture as
// the new frame drawn whole, and the rectangle returned holds every pixel that changed.
TEST(FrameScaler, ChangedAreasDrawnAloneGiveTheWholePicture) {
    for (const WindowSize size : {WindowSize{1366, 768}, WindowSize{2880, 1800},
                                  WindowSize{640, 400}, WindowSize{1280, 960}}) {
        const FramePlacement at = placeFrame(size.width, size.height);
        Framebuffer frame = scene(3);
        FrameChanges changes;
        changes.update(frame);
        Picture picture = shown(frame, size.width, size.height);
        FrameScaler scaler;
        std::mt19937 random(5);
        for (int step = 0; step < 12; ++step) {
            // A small patch, single pixels at the frame's corners and a one-pixel line.
            const int x = static_cast<int>(random() % 630), y = static_cast<int>(random() % 470);
            const auto colour = static_cast<std::uint8_t>(random() % 16);
            for (int k = 0; k < 1 + step % 4; ++k) {
                frame.pixels[(y + k) * 640 + x + k] = colour;
            }
            frame.pixels[step % 2 == 0 ? 0 : 640 * 480 - 1] = colour;
            const FrameArea area = changes.update(frame);
            const Picture before = picture;
            const FrameArea drawn = scaler.draw(frame, area, at, bufferOf(picture));
            const Picture expected = shown(frame, size.width, size.height);
            ASSERT_EQ(picture.pixels, expected.pixels)
                << size.width << "x" << size.height << " step " << step;
            for (int py = 0; py < size.height; ++py) {
                for (int px = 0; px < size.width; ++px) {
                    const bool inside = px >= drawn.x && px < drawn.x + drawn.width &&
                                        py >= drawn.y && py < drawn.y + drawn.height;
                    if (!inside && before.pixels[py * size.width + px] !=
                                       picture.pixels[py * size.width + px]) {
                        FAIL() << "(" << px << ", " << py << ") changed outside the rectangle";
                    }
                }
            }
        }
    }
}

// A destination smaller than the area placed in, as a window surface that lags its window:
// what fits is drawn as it would be, nothing beyond it.
TEST(FrameScaler, ClippedToTheDestination) {
    const Framebuffer frame = scene(9);
    for (const WindowSize size : {WindowSize{1366, 768}, WindowSize{1280, 960}}) {
        const FramePlacement at = placeFrame(size.width, size.height);
        const Picture whole = shown(frame, size.width, size.height);
        Picture part = window(size.width, size.height, untouched);
        PixelBuffer smaller = bufferOf(part);
        smaller.width = size.width - 300;
        smaller.height = size.height - 100;
        FrameScaler scaler;
        const FrameArea drawn = scaler.draw(frame, wholeFrame, at, smaller);
        EXPECT_EQ(drawn.x, at.x);
        EXPECT_EQ(drawn.x + drawn.width, smaller.width);
        EXPECT_EQ(drawn.y + drawn.height, std::min(smaller.height, at.y + at.height));
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * size.width + x;
                const bool picture =
                    x >= at.x && x < at.x + at.width && y >= at.y && y < at.y + at.height;
                const bool fits = x < smaller.width && y < smaller.height;
                ASSERT_EQ(part.pixels[i], picture && fits ? whole.pixels[i] : untouched)
                    << "(" << x << ", " << y << ") in " << size.width << "x" << size.height;
            }
        }
    }
}

// A large picture is written a row at a time past the cache: drawn whole into rows that start
// anywhere in memory, in pixels of either size, it is the picture drawn a band at a time.
TEST(FrameScaler, LargePicturesAreThoseDrawnInBandsAtAnyRowAlignment) {
    const Framebuffer frame = scene(11);
    const WindowSize size{2880, 1800};
    const FramePlacement at = placeFrame(size.width, size.height);
    for (const PixelFormat& format : {rgbaWords, PixelFormat{2, 0xF800, 0x07E0, 0x001F}}) {
        for (const int skew : {0, 2, 4, 6, 12}) {
            const int pitch = size.width * format.bytes + skew;
            const auto bytes = static_cast<std::size_t>(pitch) * size.height + 16;
            std::vector<std::uint8_t> whole(bytes, 0x5A);
            std::vector<std::uint8_t> banded(bytes, 0x5A);
            const auto bufferAt = [&](std::vector<std::uint8_t>& memory) {
                return PixelBuffer{memory.data() + skew, pitch, size.width, size.height, format};
            };
            FrameScaler scaler;
            scaler.draw(frame, wholeFrame, at, bufferAt(whole));
            for (int y = 0; y < Framebuffer::height; y += 40) {
                scaler.draw(frame, {0, y, Framebuffer::width, 40}, at, bufferAt(banded));
            }
            ASSERT_TRUE(whole == banded) << format.bytes << " bytes a pixel, rows skewed " << skew;
        }
    }
}
