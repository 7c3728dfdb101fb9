#include "display/platform/web_backend.h"

#include "display/bgi/framebuffer.h"
#include "display/bgi/graphics.h"
#include "display/platform/browser_keys.h"
#include "display/platform/scaling.h"

#include <emscripten.h>

#include <algorithm>

// The page's side, in web/tarpolino_library.js.
extern "C" {
int tarpolinoOpenPage();
// The frame's RGBA pixels, of which the rectangle given has changed.
void tarpolinoShow(const void* rgba, int x, int y, int width, int height);
void tarpolinoToggleFullscreen();
// Next queued key: 0 none, else 1 with the modifiers as bits (ctrl 2, left Alt 4, AltGr 8, Alt
// 16; 32 for a repeat) and the event's code and key names copied out.
int tarpolinoTakeEvent(char* code, int codeSize, char* key, int keySize);
// Suspends the program until the deadline (ms on now()'s clock; negative: none), exactly if
// `precisely`, and if `byEvents` until the next event too, whichever comes first.
void tarpolinoWait(double deadline, int precisely, int byEvents);

// The page's fitting, whenever its area or pixel ratio changes, even after the program has
// ended: where the picture goes in an area of device pixels, as scale, x, y, width, height and
// sharp (0 or 1).
EMSCRIPTEN_KEEPALIVE const int* tarpolinoPlace(int areaWidth, int areaHeight) {
    static std::array<int, 6> placement;
    const FramePlacement p = placeFrame(areaWidth, areaHeight);
    placement = {p.scale, p.x, p.y, p.width, p.height, p.sharp ? 1 : 0};
    return placement.data();
}
}

namespace {
// ImageData's bytes are R, G, B, A: little-endian words 0xAABBGGRR.
const std::array<std::uint32_t, 16> rgbaPalette = [] {
    std::array<std::uint32_t, 16> words{};
    std::transform(egaPalette.begin(), egaPalette.end(), words.begin(), [](std::uint32_t rgb) {
        return 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16);
    });
    return words;
}();
} // namespace

Backend& defaultBackend() {
    static WebBackend backend;
    return backend;
}

int WebBackend::open(std::string& error) {
    if (tarpolinoOpenPage() == 0) {
        error = "no canvas on the page";
        return grNotDetected;
    }
    return grOk;
}

void WebBackend::present(const Framebuffer& frame) {
    const FrameArea area = changes_.update(frame);
    if (area.empty()) {
        return;
    }
    for (int y = area.y; y < area.y + area.height; ++y) {
        const auto row = static_cast<std::size_t>(y) * Framebuffer::width;
        std::transform(&frame.pixels[row + area.x], &frame.pixels[row + area.x + area.width],
                       &rgba_[row + area.x], [](std::uint8_t p) { return rgbaPalette[p & 0x0F]; });
    }
    tarpolinoShow(rgba_.data(), area.x, area.y, area.width, area.height);
}

void WebBackend::collectEvents(Input& input) {
    char code[32];
    char key[32];
    for (int event; (event = tarpolinoTakeEvent(code, sizeof code, key, sizeof key)) != 0;) {
        const BrowserKey press{
            code, key, (event & 2) != 0, (event & 4) != 0, (event & 8) != 0, (event & 16) != 0};
        if (togglesFullscreen(press)) {
            input.fullscreenKey((event & 32) != 0);
        } else {
            translateBrowserKey(press, input.keys);
        }
    }
}

void WebBackend::waitForEvents(std::uint64_t deadline) {
    tarpolinoWait(deadline == forever ? -1.0 : static_cast<double>(deadline), 0, 1);
}

void WebBackend::sleepPrecisely(std::uint64_t deadline) {
    tarpolinoWait(static_cast<double>(deadline), 1, 0);
}

// The page's timer aims straight at the end: one timer of several ms is as coarse as one to the
// last stretch's start, and the program suspends once.
void WebBackend::waitForEventsThenSleep(std::uint64_t /*deadline*/, std::uint64_t end) {
    tarpolinoWait(static_cast<double>(end), 1, 1);
}

std::uint64_t WebBackend::now() {
    return static_cast<std::uint64_t>(emscripten_get_now());
}

void WebBackend::toggleFullscreen() {
    tarpolinoToggleFullscreen();
}
