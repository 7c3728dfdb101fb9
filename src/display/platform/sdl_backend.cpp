#include "display/platform/sdl_backend.h"

#include "display/bgi/framebuffer.h"
#include "display/bgi/graphics.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace {

// The largest whole factor at which the frame fits the desktop, at least 1.
int windowScale(int display) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) {
        return 1;
    }
    return std::max(1, std::min(usable.w / Framebuffer::width, usable.h / Framebuffer::height));
}

// SIGINT and SIGTERM end the program at once with status 0, whatever it is doing: SDL's own
// handlers only raise a quit event that a wait just starting would not see until the next one.
void endOnSignal(int) {
    _exit(0);
}

void installSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = endOnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace

Backend& defaultBackend() {
    static SdlBackend backend;
    return backend;
}

SdlBackend::~SdlBackend() {
    close();
}

int SdlBackend::open(std::string& error) {
    // Sharp pixels, frames shown as soon as drawn, and a screen that may still blank while the
    // game waits for a key.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    installSignalHandlers();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return grNotDetected;
    }
    initialised_ = true;
    // With no real display SDL falls back to drivers that draw nowhere; a window nobody sees
    // would leave the program waiting for keys that cannot come.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy") {
        error = "no display available";
        close();
        return grNotDetected;
    }
    const int scale = windowScale(0);
    window_ = SDL_CreateWindow("Il Tarpolino", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               Framebuffer::width * scale, Framebuffer::height * scale,
                               SDL_WINDOW_RESIZABLE);
    if (window_ != nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
    }
    if (renderer_ != nullptr) {
        texture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              Framebuffer::width, Framebuffer::height);
    }
    if (texture_ == nullptr ||
        SDL_RenderSetLogicalSize(renderer_, Framebuffer::width, Framebuffer::height) != 0) {
        error = SDL_GetError();
        close();
        return grNotDetected;
    }
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    SDL_SetWindowMinimumSize(window_, Framebuffer::width, Framebuffer::height);
    SDL_StartTextInput();
    // Shows the frame at once, blank as initgraph leaves it, rather than whatever the new texture
    // holds; this also gets the renderer's first-frame set-up out of the way before any drawing.
    present(framebuffer());
    return grOk;
}

void SdlBackend::present(const Framebuffer& frame) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) {
        return;
    }
    for (int y = 0; y < Framebuffer::height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * pitch);
        const std::uint8_t* source = &frame.pixels[y * Framebuffer::width];
        for (int x = 0; x < Framebuffer::width; ++x) {
            row[x] = 0xFF000000u | egaPalette[source[x] & 0x0F];
        }
    }
    SDL_UnlockTexture(texture_);
    repaint();
}

// The texture keeps the last frame, so the window can be redrawn at any time.
void SdlBackend::repaint() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void SdlBackend::wait(std::uint64_t deadline, KeyQueue& keys) {
    const std::size_t queued = keys.size();
    const Clock::time_point until = start_ + std::chrono::milliseconds(deadline);
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            handle(event, keys);
        }
        if (keys.size() > queued) {
            return;
        }
        if (deadline == forever) {
            if (SDL_WaitEvent(&event) != 0) {
                handle(event, keys);
            }
            continue;
        }
        const auto left = until - Clock::now();
        if (left <= Clock::duration::zero()) {
            return;
        }
        // SDL's wait counts whole milliseconds and the kernel may stretch it by a thousandth;
        // it stops short of that, and the last stretch is slept on the deadline's own clock.
        const auto wholeMs = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
        const auto eventMs = wholeMs - 1 - wholeMs / 1000;
        if (eventMs >= 1) {
            if (SDL_WaitEventTimeout(&event, static_cast<int>(eventMs)) != 0) {
                handle(event, keys);
            }
        } else {
            std::this_thread::sleep_until(until);
        }
    }
}

std::uint64_t SdlBackend::now() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count());
}

void SdlBackend::handle(const SDL_Event& event, KeyQueue& keys) {
    switch (event.type) {
    case SDL_QUIT:
        close();
        std::exit(0);
    case SDL_KEYDOWN:
        if (togglesFullscreen(event.key.keysym)) {
            if (event.key.repeat == 0) {
                toggleFullscreen();
            }
        } else {
            translator_.keyDown(event.key.keysym, keys);
        }
        break;
    case SDL_TEXTINPUT:
        translator_.text(event.text.text, keys);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            repaint();
        }
        break;
    default:
        break;
    }
}

void SdlBackend::toggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    repaint();
}

void SdlBackend::close() {
    if (!initialised_) {
        return;
    }
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
    initialised_ = false;
}
