#include "display/ports/common/handed_pixels_presenter.h"
#include "display/ports/common/kept_pixels_presenter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::uint32_t untouched = 0x12345678;
constexpr PixelFormat xrgb = PixelFormat{4, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};

struct Shown {
    const void* source;
    int sourceWidth;
    FrameArea from;
    FrameArea to;
};

// A port's window that records what it is asked to do; with pixels of its own when `kept` is
// given a size.
class RecordingWindow : public KeptPixelsWindow {
  public:
    explicit RecordingWindow(WindowSize size) : window(size) {}

    // Pixels for `area` of the window, filled with a value no presenter writes.
    void keep(const FrameArea& area) {
        buffer.assign(static_cast<std::size_t>(area.width) * area.height, untouched);
        kept = {{buffer.data(), area.width * 4, area.width, area.height, xrgb}, area.x, area.y};
    }
    std::uint32_t keptAt(int x, int y) const {
        return buffer[static_cast<std::size_t>(y - kept.y) * kept.buffer.width + (x - kept.x)];
    }

    WindowSize size() override { return window; }
    const WindowPixels* pixels() override { return &kept; }
    void show(const PixelBuffer& source, const FrameArea& from, const FrameArea& to) override {
        shown.push_back({source.pixels, source.width, from, to});
    }
    void fillBlack(const FrameArea& area) override { black.push_back(area); }

    WindowSize window;
    std::vector<std::uint32_t> buffer;
    WindowPixels kept{};
    std::vector<Shown> shown;
    std::vector<FrameArea> black;
};

Framebuffer stripes() {
    Framebuffer f;
    for (int y = 0; y < Framebuffer::height; ++y) {
        for (int x = 0; x < Framebuffer::width; ++x) {
            f.pixels[static_cast<std::size_t>(y) * Framebuffer::width + x] =
                static_cast<std::uint8_t>((x / 40 + y / 30) % 16);
        }
    }
    return f;
}

std::uint8_t at(const Framebuffer& f, int x, int y) {
    return f.pixels[static_cast<std::size_t>(y) * Framebuffer::width + x];
}

} // namespace

// Into the window's own pixels: all of them at first (the picture and black around it, every
// pixel written, all of it shown), then only what changed, where it lies in the window.
TEST(KeptPixelsPresenter, DrawsIntoTheWindowsPixelsAndShowsWhatChanged) {
    RecordingWindow window({1280, 1024});
    window.keep({0, 0, 1280, 1024});
    KeptPixelsPresenter presenter(window);
    Framebuffer frame = stripes();
    presenter.present(frame);
    const auto palette = paletteIn(xrgb);
    for (int y = 0; y < 1024; ++y) {
        for (int x = 0; x < 1280; ++x) {
            const bool inPicture = y >= 32 && y < 32 + 960;
            const std::uint32_t expected =
                inPicture ? palette[at(frame, x / 2, (y - 32) / 2)] : xrgb.opaque;
            ASSERT_EQ(window.keptAt(x, y), expected) << x << "," << y;
        }
    }
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0].from, (FrameArea{0, 0, 1280, 1024}));
    EXPECT_EQ(window.shown[0].to, (FrameArea{0, 0, 1280, 1024}));

    frame.pixels[static_cast<std::size_t>(100) * Framebuffer::width + 200] = 15;
    presenter.present(frame);
    ASSERT_EQ(window.shown.size(), 2u);
    EXPECT_EQ(window.shown[1].from, (FrameArea{400, 232, 2, 2}));
    EXPECT_EQ(window.shown[1].to, (FrameArea{400, 232, 2, 2}));
    EXPECT_EQ(window.keptAt(401, 233), palette[15]);
    EXPECT_TRUE(window.black.empty());

    presenter.present(frame);
    EXPECT_EQ(window.shown.size(), 2u) << "an unchanged frame is shown again";
}

// Wider than any screen: the pixels kept are the largest a screen has, centred, the picture
// placed in them; the rest of the window black through the port.
TEST(KeptPixelsPresenter, AWindowWiderThanAnyScreenKeepsThePictureAtTheLargestSize) {
    const WindowSize size{20000, 700};
    const FrameArea kept = windowArea(size);
    EXPECT_EQ(kept, (FrameArea{(20000 - largestWindowSide) / 2, 0, largestWindowSide, 700}));
    RecordingWindow window(size);
    window.keep(kept);
    KeptPixelsPresenter presenter(window);
    presenter.present(stripes());
    const FramePlacement p = placeInWindow(size);
    EXPECT_EQ(p.x, kept.x + (largestWindowSide - p.width) / 2);
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0].to, kept);
    EXPECT_EQ(window.keptAt(p.x - 1, 350), xrgb.opaque);
    EXPECT_EQ(window.keptAt(p.x + p.width, 350), xrgb.opaque);
    EXPECT_NE(window.keptAt(p.x, 350), untouched);
    const std::vector<FrameArea> beyond{{kept.x + kept.width, 0, kept.x, 700}, {0, 0, kept.x, 700}};
    ASSERT_EQ(window.black.size(), 2u);
    for (const FrameArea& band : beyond) {
        EXPECT_TRUE(window.black[0] == band || window.black[1] == band)
            << band.x << "," << band.y << " " << band.width << "x" << band.height;
    }
}

// A port that enlarges the frame's own pixels: those in its format, shown at the placement's
// factor; black around the picture when placed anew; a sharp picture kept whole and shown pixel
// for pixel; nothing repainted before the first frame.
TEST(HandedPixelsPresenter, HandsThePortTheFramesOwnPixelsOrTheSharpPicture) {
    RecordingWindow window({1280, 1024});
    HandedPixelsPresenter presenter(window, xrgb);
    presenter.repaint();
    EXPECT_TRUE(window.shown.empty());

    Framebuffer frame = stripes();
    presenter.present(frame);
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0].source, presenter.framePixels().pixels);
    EXPECT_EQ(window.shown[0].from, wholeFrame);
    EXPECT_EQ(window.shown[0].to, (FrameArea{0, 32, 1280, 960}));
    const auto* pixels = static_cast<const std::uint32_t*>(presenter.framePixels().pixels);
    const auto palette = paletteIn(xrgb);
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        ASSERT_EQ(pixels[i], palette[frame.pixels[i]]) << i;
    }
    const std::vector<FrameArea> around{{0, 0, 1280, 32}, {0, 992, 1280, 32}};
    EXPECT_EQ(window.black, around);

    frame.pixels[static_cast<std::size_t>(10) * Framebuffer::width + 20] = 15;
    presenter.present(frame);
    ASSERT_EQ(window.shown.size(), 2u);
    EXPECT_EQ(window.shown[1].from, (FrameArea{20, 10, 1, 1}));
    EXPECT_EQ(window.shown[1].to, (FrameArea{40, 52, 2, 2}));
    EXPECT_EQ(window.black.size(), 2u) << "black again around an unmoved picture";

    // A laptop's screen: sharp, 1024 x 768 at x 171.
    window.window = {1366, 768};
    window.black.clear();
    presenter.repaint();
    ASSERT_EQ(window.shown.size(), 3u);
    EXPECT_NE(window.shown[2].source, presenter.framePixels().pixels);
    EXPECT_EQ(window.shown[2].sourceWidth, 1024);
    EXPECT_EQ(window.shown[2].from, (FrameArea{0, 0, 1024, 768}));
    EXPECT_EQ(window.shown[2].to, (FrameArea{171, 0, 1024, 768}));
    const std::vector<FrameArea> beside{{0, 0, 171, 768}, {1195, 0, 171, 768}};
    EXPECT_EQ(window.black, beside);
}
