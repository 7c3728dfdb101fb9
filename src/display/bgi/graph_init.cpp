/*
 * Starts the graphics layer and keeps the outcome for later queries. initgraph rebuilds the
 * layer's state, picks a backend, loads the fonts and only then opens the display. The first step
 * to fail leaves its code and detail in that state and opens the text console instead.
 */
#include "display/bgi/builtin_fonts.h"
#include "display/bgi/graphics.h"
#include "display/bgi/layer.h"
#include "display/bgi/stroked_font.h"

#include <memory>

namespace {
// Kept outside LayerState, so the rebuild in initgraph does not lose it; null selects
// defaultBackend().
Backend* installed = nullptr;

constexpr int vgaDriver = 9;
constexpr int vgaHiMode = 2; // 640 x 480, 16 colours

FontLoad loadFonts(const char* path) {
    if constexpr (builtinFonts) {
        return loadStrokedFonts(readBuiltinFont);
    } else {
        return loadStrokedFonts(path);
    }
}
} // namespace

void useBackend(Backend* backend) {
    installed = backend;
}

void initgraph(int* driver, int* mode, const char* path) {
    // The state of a new process, built where it lies: a temporary of it, the frame and all,
    // would not fit a small stack.
    LayerState& s = layer();
    std::destroy_at(&s);
    std::construct_at(&s);
    s.backend = installed != nullptr ? installed : &defaultBackend();
    const FontLoad fonts = loadFonts(path);
    if (!fonts) {
        s.result = fonts.code;
        s.errorDetail = fonts.detail;
        openTextConsole();
        return;
    }
    s.result = s.backend->open(s.errorDetail);
    if (s.result != grOk) {
        openTextConsole();
        return;
    }
    closeTextConsole();
    // The window shows the frame at once, blank as initgraph leaves it.
    s.backend->present(s.frame);
    // Reached only with fonts loaded and the display opened; the early returns above skip it.
    s.open = true;
    resumeKeptRecord(s);
    *driver = vgaDriver;
    *mode = vgaHiMode;
}

int graphresult() {
    LayerState& s = layer();
    const int r = s.result;
    // Reading clears the code, so a second call gives grOk; errorDetail stays for grapherrormsg.
    s.result = grOk;
    return r;
}

const char* grapherrormsg(int code) {
    // Static, so the returned pointer outlives the call; the next message built here overwrites
    // it.
    static std::string message;
    switch (code) {
    case grOk:
        return "No error";
    case grNoInitGraph:
        return "Graphics not initialized";
    case grNotDetected:
        message = "Graphics hardware not detected";
        break;
    case grFileNotFound:
        message = "Device driver file not found";
        break;
    case grFontNotFound:
        message = "Font file not found";
        break;
    case grIOerror:
        message = "Graphics I/O error";
        break;
    case grInvalidFont:
        message = "Invalid font file";
        break;
    default:
        return "Graphics error";
    }
    // The detail comes from the latest initgraph, whichever code is passed in.
    const std::string& detail = layer().errorDetail;
    if (!detail.empty()) {
        message += " (" + detail + ")";
    }
    return message.c_str();
}
