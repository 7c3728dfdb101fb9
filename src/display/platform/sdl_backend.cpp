#include "display/platform/sdl_backend.h"

#include "display/bgi/framebuffer.h"
#include "display/bgi/graphics.h"
#include "display/platform/posix_signals.h"
#include "display/platform/scaling.h"
#include "display/platform/sdl_x11.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <thread>

namespace {

// The video drivers that show a window. SDL's others draw nowhere (offscreen, dummy, evdev:
// the dummy one with keys read from the input devices), or take over the whole screen from a
// text console (kmsdrm) and read keys only where the user may read the input devices, which
// a desktop user may not: either way the game would wait for keys that never come.
bool showsAWindow(std::string_view driver) {
    constexpr std::array<std::string_view, 5> windowing = {"x11", "wayland", "windows", "cocoa",
                                                           "haiku"};
    return std::find(windowing.begin(), windowing.end(), driver) != windowing.end();
}

const FrameArea wholeFrame{0, 0, Framebuffer::width, Framebuffer::height};

// Expands `area` of the frame into the surface: each pixel its palette colour, `scale` times
// across and down, at the placement. Pixels that would not fit whole are left out.
template <typename Pixel>
SDL_Rect expand(const Framebuffer& frame, const FrameArea& area, const FramePlacement& at,
                SDL_Surface* surface) {
    std::array<Pixel, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::uint32_t rgb = egaPalette[i];
        colours[i] = static_cast<Pixel>(
            SDL_MapRGB(surface->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    }
    const int s = at.scale;
    const auto firstFitting = [s](int offset) { return offset >= 0 ? 0 : (-offset + s - 1) / s; };
    const int left = std::max(area.x, firstFitting(at.x));
    const int top = std::max(area.y, firstFitting(at.y));
    const int right = std::min(area.x + area.width, (surface->w - at.x) / s);
    const int bottom = std::min(area.y + area.height, (surface->h - at.y) / s);
    if (right <= left || bottom <= top) {
        return SDL_Rect{0, 0, 0, 0};
    }
    auto* base = static_cast<std::uint8_t*>(surface->pixels);
    const std::size_t bytes = static_cast<std::size_t>(right - left) * s * sizeof(Pixel);
    for (int y = top; y < bottom; ++y) {
        std::uint8_t* first = base + static_cast<std::ptrdiff_t>(at.y + y * s) * surface->pitch +
                              static_cast<std::ptrdiff_t>(at.x + left * s) *
                                  static_cast<std::ptrdiff_t>(sizeof(Pixel));
        Pixel* out = reinterpret_cast<Pixel*>(first);
        const std::uint8_t* in = &frame.pixels[static_cast<std::size_t>(y) * Framebuffer::width];
        for (int x = left; x < right; ++x) {
            out = std::fill_n(out, s, colours[in[x] & 0x0F]);
        }
        for (int copy = 1; copy < s; ++copy) {
            std::copy_n(first, bytes, first + static_cast<std::ptrdiff_t>(copy) * surface->pitch);
        }
    }
    return SDL_Rect{at.x + left * s, at.y + top * s, (right - left) * s, (bottom - top) * s};
}

} // namespace

Backend& defaultBackend() {
    // Never destroyed: an exit-time teardown of SDL could run after the display has gone and
    // wait on the dead connection for ever. The process's end closes the window.
    static SdlBackend* backend = new SdlBackend;
    return *backend;
}

SdlBackend::~SdlBackend() {
    close();
}

int SdlBackend::open(std::string& error) {
    // Pixels expanded by the program straight into the window's own surface, with no GPU
    // renderer to start, and a screen that may still blank while the game waits for a key.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    endOnSignals(0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return grNotDetected;
    }
    initialised_ = true;
    // With no real display SDL falls back to drivers that show nothing.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (!showsAWindow(driver)) {
        error = "no display available";
        close();
        return grNotDetected;
    }
    SDL_Rect usable{0, 0, Framebuffer::width, Framebuffer::height};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int scale = placeFrame(usable.w, usable.h).scale;
    window_ = SDL_CreateWindow("Il Tarpolino", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               Framebuffer::width * scale, Framebuffer::height * scale,
                               SDL_WINDOW_RESIZABLE);
    SDL_Surface* surface = window_ != nullptr ? SDL_GetWindowSurface(window_) : nullptr;
    if (surface == nullptr ||
        (surface->format->BytesPerPixel != 4 && surface->format->BytesPerPixel != 2)) {
        error = surface == nullptr ? SDL_GetError() : "unsupported window pixel format";
        close();
        return grNotDetected;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (driver == "x11" && SDL_GetWindowWMInfo(window_, &info) == SDL_TRUE) {
        // Told of the window's destruction by another client through the system's own events.
        x11Window_ = info.info.x11.window;
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        watchX11Window(info.info.x11.display, x11Window_);
    }
    SDL_SetWindowMinimumSize(window_, Framebuffer::width, Framebuffer::height);
    SDL_StartTextInput();
    return grOk;
}

void SdlBackend::present(const Framebuffer& frame) {
    const FrameArea area = changes_.update(frame);
    if (!area.empty()) {
        paint(frame, area);
    }
}

void SdlBackend::paint(const Framebuffer& frame, FrameArea area) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        return;
    }
    // A surface SDL made anew, for a new window size, holds nothing of the frame yet.
    if (surface != painted_.surface || surface->w != painted_.width ||
        surface->h != painted_.height) {
        area = wholeFrame;
        painted_ = {surface, surface->w, surface->h};
    }
    const bool whole = area.width == Framebuffer::width && area.height == Framebuffer::height;
    if (whole) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        // The frame goes where the window really is, within the part of the surface it shows.
        int width = surface->w;
        int height = surface->h;
        if (x11Window_ != 0 && x11WindowSize(width, height)) {
            width = std::min(width, surface->w);
            height = std::min(height, surface->h);
        }
        placement_ = placeFrame(width, height);
    }
    const SDL_Rect changed = surface->format->BytesPerPixel == 4
                                 ? expand<std::uint32_t>(frame, area, placement_, surface)
                                 : expand<std::uint16_t>(frame, area, placement_, surface);
    if (whole) {
        SDL_UpdateWindowSurface(window_);
    } else if (changed.w > 0) {
        SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
    }
}

// After an expose, a resize or a change to or from fullscreen: the whole window again.
void SdlBackend::repaint() {
    paint(changes_.shown(), wholeFrame);
}

void SdlBackend::collectEvents(Input& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handle(event, input);
    }
}

void SdlBackend::waitForEvents(std::uint64_t deadline) {
    if (deadline == forever) {
        SDL_WaitEvent(nullptr);
        return;
    }
    // SDL's wait counts whole milliseconds and the kernel may stretch it by a thousandth: it asks
    // for that much less, and less than a millisecond is slept.
    const Clock::time_point until = start_ + std::chrono::milliseconds(deadline);
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    const auto eventMs = left - left / 1000;
    if (eventMs >= 1) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<decltype(left)>(
                                          eventMs, std::numeric_limits<int>::max())));
    } else {
        sleepPrecisely(deadline);
    }
}

void SdlBackend::sleepPrecisely(std::uint64_t deadline) {
    std::this_thread::sleep_until(start_ + std::chrono::milliseconds(deadline));
}

std::uint64_t SdlBackend::now() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count());
}

void SdlBackend::handle(const SDL_Event& event, Input& input) {
    switch (event.type) {
    case SDL_QUIT:
        close();
        Input::closed();
    case SDL_SYSWMEVENT:
        // Another client destroyed the window: a close like any other, with nothing to tear down.
        if (event.syswm.msg->subsystem == SDL_SYSWM_X11 &&
            event.syswm.msg->msg.x11.event.type == DestroyNotify &&
            event.syswm.msg->msg.x11.event.xdestroywindow.window == x11Window_) {
            Input::closed();
        }
        break;
    case SDL_KEYDOWN:
        if (togglesFullscreen(event.key.keysym)) {
            input.fullscreenKey(event.key.repeat != 0);
        } else {
            translator_.keyDown(event.key.keysym, input.keys);
        }
        break;
    case SDL_TEXTINPUT:
        translator_.text(event.text.text, input.keys);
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
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    window_ = nullptr;
    SDL_Quit();
    initialised_ = false;
}
