#include "display/ports/web/web_backend.h"

#include "display/bgi/framebuffer.h"
#include "display/bgi/graphics.h"
#include "display/ports/common/scaling.h"
#include "display/ports/web/browser_keys.h"

#include <emscripten.h>

#include <array>
#include <vector>

// The page's side, in tarpolino_library.js beside this file.
extern "C" {
int tarpolinoOpenPage();
// The frame as RGBA pixels, and the picture shown of it, `pictureWidth` x `pictureHeight`, of
// which the rectangle given has changed: the frame itself at a whole factor, the picture's own
// device pixels when sharp.
void tarpolinoShow(const void* frame, const void* picture, int pictureWidth, int pictureHeight,
                   int x, int y, int width, int height);
void tarpolinoToggleFullscreen();
// Next queued key: 0 none, else 1 with the modifiers as bits (ctrl 2, left Alt 4, AltGr 8, Alt
// 16, Shift 64; 32 for a repeat) and the event's code and key names copied out.
int tarpolinoTakeEvent(char* code, int codeSize, char* key, int keySize);
// Suspends the program until the deadline (ms on now()'s clock; negative: none), exactly if
// `precisely`, and if `byEvents` until the next event too, whichever comes first.
void tarpolinoWait(double deadline, int precisely, int byEvents);
// The places a tap on the picture answers, `count` of them, as x, y, width, height and key code
// each, in frame pixels.
void tarpolinoTapAreas(const int* areas, int count);
// A sentence (UTF-8) for the page's live regions: a question (1) or a report (0).
void tarpolinoSay(const char* sentence, int question);
// The line being read and what it holds (UTF-8), or null once it ends.
void tarpolinoTextEntry(const char* typed);
// The run's record in the page's storage (record_library.js): the kept one copied out, its
// length returned (-1 where the browser refuses storage); kept; dropped for a RecordEnd.
int tarpolinoKeptRecord(char* record, int size);
void tarpolinoKeepRecord(const char* record);
void tarpolinoDropRecord(int why);

// The page's fitting, whenever its area or pixel ratio changes, even after the program has
// ended: where the picture goes in an area of device pixels, as scale, x, y, width, height and
// sharp (0 or 1).
EMSCRIPTEN_KEEPALIVE const int* tarpolinoPlace(int areaWidth, int areaHeight) {
    static std::array<int, 6> placement;
    const FramePlacement p = placeInWindow({areaWidth, areaHeight});
    placement = {p.scale, p.x, p.y, p.width, p.height, p.sharp ? 1 : 0};
    return placement.data();
}

// Once the page has sized its canvas for that area: the last frame shown drawn there again.
EMSCRIPTEN_KEEPALIVE void tarpolinoShowAt(int areaWidth, int areaHeight) {
    static_cast<WebBackend&>(defaultBackend()).showAt({areaWidth, areaHeight});
}
}

// Never destroyed: the page keeps fitting the last frame after the program has ended.
Backend& defaultBackend() {
    static WebBackend& backend = *new WebBackend;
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
    presenter_.present(frame);
}

void WebBackend::showAt(const WindowSize& size) {
    size_ = size;
    presenter_.repaint();
}

void WebBackend::show(const PixelBuffer& source, const FrameArea& from, const FrameArea& /*to*/) {
    tarpolinoShow(presenter_.framePixels().pixels, source.pixels, source.width, source.height,
                  from.x, from.y, from.width, from.height);
}

void WebBackend::collectEvents(Input& input) {
    char code[32];
    char key[32];
    for (int event; (event = tarpolinoTakeEvent(code, sizeof code, key, sizeof key)) != 0;) {
        const BrowserKey press{code,
                               key,
                               (event & 2) != 0,
                               (event & 4) != 0,
                               (event & 8) != 0,
                               (event & 16) != 0,
                               (event & 64) != 0};
        if (const WindowChord chord = windowChordOf(press); chord != WindowChord::none) {
            input.chord(chord, (event & 32) != 0);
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

void WebBackend::setTapAreas(std::span<const TapArea> areas) {
    std::vector<int> flat;
    for (const TapArea& a : areas) {
        flat.insert(flat.end(), {a.x, a.y, a.w, a.h, a.key});
    }
    tarpolinoTapAreas(flat.data(), static_cast<int>(areas.size()));
}

void WebBackend::speak(const std::string& sentence, Speech kind) {
    tarpolinoSay(sentence.c_str(), kind == Speech::question ? 1 : 0);
}

void WebBackend::showTextEntry(const std::string& typed) {
    tarpolinoTextEntry(typed.c_str());
}

void WebBackend::endTextEntry() {
    tarpolinoTextEntry(nullptr);
}

std::optional<std::string> WebBackend::keptRecord() {
    std::string record(256, '\0');
    int length = tarpolinoKeptRecord(record.data(), static_cast<int>(record.size()));
    if (length >= static_cast<int>(record.size())) {
        record.resize(static_cast<std::size_t>(length) + 1);
        length = tarpolinoKeptRecord(record.data(), static_cast<int>(record.size()));
    }
    if (length < 0) {
        return std::nullopt;
    }
    record.resize(static_cast<std::size_t>(length));
    return record;
}

void WebBackend::keepRecord(const std::string& record) {
    tarpolinoKeepRecord(record.c_str());
}

void WebBackend::dropRecord(RecordEnd why) {
    tarpolinoDropRecord(static_cast<int>(why));
}
