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
void tarpolinoShow(const void* rgba, int width, int height);
void tarpolinoToggleFullscreen();
void tarpolinoPlaceCanvas(int width, int height);
int tarpolinoAreaWidth();
int tarpolinoAreaHeight();
// Next queued event: -1 none, 0 a resize, else 1 with the modifiers as bits (ctrl 2, left Alt 4,
// AltGr 8, Alt 16; 32 for a repeat) and the event's code and key names copied out.
int tarpolinoTakeEvent(char* code, int codeSize, char* key, int keySize);
// Suspends the program until the next event or the deadline (ms on now()'s clock; negative:
// none).
void tarpolinoSleep(double deadline);
}

Backend& defaultBackend() {
    static WebBackend backend;
    return backend;
}

int WebBackend::open(std::string& error) {
    if (tarpolinoOpenPage() == 0) {
        error = "no canvas on the page";
        return grNotDetected;
    }
    fitToPage();
    present(framebuffer());
    return grOk;
}

void WebBackend::present(const Framebuffer& frame) {
    // ImageData's bytes are R, G, B, A: little-endian words 0xAABBGGRR.
    std::transform(frame.pixels.begin(), frame.pixels.end(), rgba_.begin(), [](std::uint8_t p) {
        const std::uint32_t rgb = egaPalette[p & 0x0F];
        return 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16);
    });
    tarpolinoShow(rgba_.data(), Framebuffer::width, Framebuffer::height);
}

void WebBackend::wait(std::uint64_t deadline, KeyQueue& keys) {
    for (;;) {
        if (takeEvents(keys)) {
            return;
        }
        if (deadline != forever && now() >= deadline) {
            return;
        }
        tarpolinoSleep(deadline == forever ? -1.0 : static_cast<double>(deadline));
    }
}

std::uint64_t WebBackend::now() {
    return static_cast<std::uint64_t>(emscripten_get_now());
}

bool WebBackend::takeEvents(KeyQueue& keys) {
    const std::size_t queued = keys.size();
    char code[32];
    char key[32];
    for (int event; (event = tarpolinoTakeEvent(code, sizeof code, key, sizeof key)) >= 0;) {
        if (event == 0) {
            fitToPage();
            continue;
        }
        const BrowserKey press{
            code, key, (event & 2) != 0, (event & 4) != 0, (event & 8) != 0, (event & 16) != 0};
        if (!togglesFullscreen(press)) {
            translateBrowserKey(press, keys);
        } else if ((event & 32) == 0) {
            tarpolinoToggleFullscreen();
        }
    }
    return keys.size() > queued;
}

// The page centres the canvas and keeps black around it.
void WebBackend::fitToPage() {
    const FramePlacement p = placeFrame(tarpolinoAreaWidth(), tarpolinoAreaHeight());
    tarpolinoPlaceCanvas(p.width, p.height);
}
