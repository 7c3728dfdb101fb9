#include "display/platform/web_backend.h"

#include "display/bgi/framebuffer.h"
#include "display/bgi/graphics.h"
#include "display/platform/browser_keys.h"
#include "display/platform/scaling.h"

#include <emscripten.h>

#include <algorithm>

// The page's side. `Module.tarpolino` holds the queue of events that arrived while the
// program was suspended, and the function that resumes a wait.
// clang-format off
EM_JS(int, tarpolinoOpenPage, (), {
    const canvas = document.getElementById("schermo");
    const context = canvas && canvas.getContext("2d");
    if (!context) {
        return 0;
    }
    // `closed`: set by the page once the program has ended, when keys are the page's again.
    const page = { canvas: canvas, context: context, events: [], wake: null, rightAlt: false,
                   image: null, pending: false, stale: false, shown: 0, closed: false };
    Module.tarpolino = page;
    const queue = function(event) {
        page.events.push(event);
        if (page.wake) {
            const wake = page.wake;
            page.wake = null;
            wake();
        }
    };
    window.addEventListener("keydown", function(e) {
        if (page.closed) {
            return;
        }
        if (e.code === "AltRight") {
            page.rightAlt = true;
        }
        e.preventDefault();
        queue({ code: e.code, key: e.key, ctrl: e.ctrlKey, leftAlt: e.altKey && !page.rightAlt,
                altGraph: e.getModifierState("AltGraph"), alt: e.altKey, repeat: e.repeat });
    });
    window.addEventListener("keyup", function(e) {
        if (e.code === "AltRight") {
            page.rightAlt = false;
        }
    });
    window.addEventListener("blur", function() { page.rightAlt = false; });
    window.addEventListener("resize", function() { queue(null); });
    return 1;
});

EM_JS(void, tarpolinoShow, (const void* rgba, int width, int height), {
    const page = Module.tarpolino;
    // A view on the program's memory, made again if the memory has grown since.
    if (!page.image || page.image.data.buffer !== HEAPU8.buffer) {
        page.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
                                   width, height);
    }
    // At most one putImageData per animation frame, however often the program presents: the
    // first frame at once, later ones at the next animation frame.
    if (page.pending) {
        page.stale = true;
        return;
    }
    // The first two frames shown are marked on the page's timeline: start-up's blank one, and
    // the program's first screen.
    const put = function() {
        page.context.putImageData(page.image, 0, 0);
        if (page.shown < 2) {
            page.shown += 1;
            performance.mark(page.shown === 1 ? "tarpolino-first-frame" : "tarpolino-second-frame");
        }
    };
    put();
    page.pending = true;
    const next = function() {
        if (page.stale) {
            page.stale = false;
            put();
            requestAnimationFrame(next);
        } else {
            page.pending = false;
        }
    };
    requestAnimationFrame(next);
});

// Still within the key press's user activation, which the browser asks of fullscreen; a browser
// may refuse all the same, and the page then stays as it is.
EM_JS(void, tarpolinoToggleFullscreen, (), {
    const done = document.fullscreenElement ? document.exitFullscreen()
                                            : document.documentElement.requestFullscreen();
    done.catch(function() {});
});

EM_JS(void, tarpolinoPlaceCanvas, (int width, int height), {
    const style = Module.tarpolino.canvas.style;
    style.width = width + "px";
    style.height = height + "px";
});

// The room the page gives the canvas.
EM_JS(int, tarpolinoAreaWidth, (), { return Module.tarpolino.canvas.parentElement.clientWidth; });
EM_JS(int, tarpolinoAreaHeight, (), { return Module.tarpolino.canvas.parentElement.clientHeight; });

// Next queued event: -1 none, 0 a resize, else 1 with the modifiers as bits (ctrl 2, left Alt 4,
// AltGr 8, Alt 16; 32 for a repeat) and the event's code and key names copied out.
EM_JS(int, tarpolinoTakeEvent, (char* code, int codeSize, char* key, int keySize), {
    const page = Module.tarpolino;
    if (page.events.length === 0) {
        return -1;
    }
    const e = page.events.shift();
    if (e === null) {
        return 0;
    }
    stringToUTF8(e.code, code, codeSize);
    stringToUTF8(e.key, key, keySize);
    return 1 | (e.ctrl ? 2 : 0) | (e.leftAlt ? 4 : 0) | (e.altGraph ? 8 : 0) | (e.alt ? 16 : 0) |
           (e.repeat ? 32 : 0);
});

// Resolves on the next event or, with a deadline (ms on performance.now's clock), when the
// clock reaches it. Timers are clamped to 4 ms and late by a millisecond or so: the timer
// stops 2 ms short and message-channel turns, which are not clamped, cover the rest.
EM_ASYNC_JS(void, tarpolinoSleep, (double deadline), {
    const page = Module.tarpolino;
    if (page.events.length !== 0) {
        return;
    }
    await new Promise(function(resolve) {
        let done = false;
        const finish = function() {
            if (!done) {
                done = true;
                page.wake = null;
                resolve();
            }
        };
        page.wake = finish;
        if (deadline < 0) {
            return;
        }
        const channel = new MessageChannel();
        const check = function() {
            if (done) {
                return;
            }
            if (performance.now() >= deadline) {
                finish();
            } else {
                channel.port2.postMessage(0);
            }
        };
        channel.port1.onmessage = check;
        const left = deadline - performance.now() - 2;
        if (left > 0) {
            setTimeout(check, left);
        } else {
            check();
        }
    });
});

// clang-format on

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

void WebBackend::collectEvents(Input& input) {
    char code[32];
    char key[32];
    for (int event; (event = tarpolinoTakeEvent(code, sizeof code, key, sizeof key)) >= 0;) {
        if (event == 0) {
            fitToPage();
            continue;
        }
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
    tarpolinoSleep(deadline == forever ? -1.0 : static_cast<double>(deadline));
}

// The page's sleep is precise already, and still ends at an event.
void WebBackend::sleepPrecisely(std::uint64_t deadline) {
    tarpolinoSleep(static_cast<double>(deadline));
}

std::uint64_t WebBackend::now() {
    return static_cast<std::uint64_t>(emscripten_get_now());
}

void WebBackend::toggleFullscreen() {
    tarpolinoToggleFullscreen();
}

// The page centres the canvas and keeps black around it.
void WebBackend::fitToPage() {
    const FramePlacement p = placeFrame(tarpolinoAreaWidth(), tarpolinoAreaHeight());
    tarpolinoPlaceCanvas(p.width, p.height);
}
