#include "display/ports/sdl/sdl_backend.h"

#include "display/bgi/framebuffer.h"
#include "display/bgi/graphics.h"
#include "display/ports/common/scaling.h"
#include "display/ports/sdl/sdl_wayland.h"
#include "display/ports/sdl/start_guards.h"
#include "display/ports/text_console/posix_signals.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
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

// What a player started from a text console or over ssh without X forwarding is told.
constexpr std::string_view noSession =
    ": the game opens a window, so run it in a desktop session (X11 or Wayland)";

// Why SDL found no display: `reason` and `remedy`, or what SDL does not tell, that the process had
// too few file descriptors left for a connection to one, which takes several at once (X two,
// Wayland more).
std::string noDisplay(const char* reason, std::string_view remedy = {}) {
    constexpr int enough = 8;
    const FreeDescriptors spare = freeDescriptors(enough);
    if (spare.count == enough || (spare.why != EMFILE && spare.why != ENFILE)) {
        return std::string(reason) + std::string(remedy);
    }
    return std::string(reason) + ", and only " + std::to_string(spare.count) + " file descriptor" +
           (spare.count == 1 ? "" : "s") + " free: " + std::strerror(spare.why);
}

// With neither an X display nor a Wayland compositor named there is nothing to open, and SDL's
// probe of Wayland would only print the library's complaint.
bool displayNamed(std::string& error) {
    const char* x11 = std::getenv("DISPLAY");
    if ((x11 == nullptr || *x11 == '\0') && !waylandNamed()) {
        error = noDisplay("no display available", noSession);
        return false;
    }
    return true;
}

// The pixel formats the frame is expanded into: 15 to 32 bits a pixel, two or four bytes.
bool expandsInto(Uint32 format) {
    return SDL_BYTESPERPIXEL(format) == 2 || SDL_BYTESPERPIXEL(format) == 4;
}

// Why the window has no surface that the frame expands into.
std::string noSurface(SDL_Window* window, const SDL_Surface* surface, PixelSource& source) {
    // SDL knows no format for X's 8-bit visuals, and says just that.
    const int bits = surface != nullptr ? surface->format->BitsPerPixel : source.depth();
    if (bits > 0 && bits < 15) {
        return "a display of " + std::to_string(bits) + " bits a pixel; the game needs 15 or more";
    }
    // A format SDL has no name for, whose bits a pixel only the display's own library can tell.
    if (surface == nullptr && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_UNKNOWN) {
        return "a display of a kind SDL cannot draw on; the game needs 15 bits a pixel or more";
    }
    return surface == nullptr ? SDL_GetError() : "unsupported window pixel format";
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
    // A screen that may still blank while the game waits for a key.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    endOnSignals(0);
    SDL_Rect usable{0, 0, Framebuffer::width, Framebuffer::height};
    if (!prepareForSdl(error) || !displayNamed(error) || !waylandSeatOffered(error) ||
        !startVideo(error) || !makeWindow(usable, error)) {
        close();
        return grNotDetected;
    }
    fitToUsableArea(usable, source_->framed());
    source_->fit();
    SDL_StartTextInput();
    wait_.open();
    return grOk;
}

bool SdlBackend::startVideo(std::string& error) {
    handleDisplayErrors();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = noDisplay(SDL_GetError());
        return false;
    }
    initialised_ = true;
    // With no real display SDL falls back to drivers that show nothing.
    if (!showsAWindow(SDL_GetCurrentVideoDriver())) {
        error = noDisplay("no display available", noSession);
        return false;
    }
    return true;
}

bool SdlBackend::makeWindow(SDL_Rect& usable, std::string& error) {
    SDL_GetDisplayUsableBounds(0, &usable);
    // The window manager's frame is known only once the window is shown: sized first as if it
    // had none, then again with it.
    const WindowSize first = openingSize({usable.w, usable.h}, {0, 0});
    window_ = SDL_CreateWindow("Il Tarpolino", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               first.width, first.height, SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        error = SDL_GetError();
        return false;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    source_ = pixelSourceFor(window_, driver);
    // SDL's window surface, where the program's own image cannot be had, is SDL's own X11
    // framebuffer where SDL knows the window's pixels (in shared memory made the program's
    // user's alone, private_segments.cpp), not a texture of a GL renderer: for the window's
    // pixels GL adds a driver that crashes where memory runs short and a window made anew, and
    // on X11 most often draws in software too. Elsewhere (a Wayland compositor that offers no
    // wl_shm of XRGB8888, an X visual of 30 bits) the texture it is, for whose renderer SDL may
    // make the window anew. Read when the surface is first asked for.
    const bool ownFramebuffer =
        driver == "x11" && SDL_GetWindowPixelFormat(window_) != SDL_PIXELFORMAT_UNKNOWN;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, ownFramebuffer ? "0" : "1");
    SDL_Surface* drawn = source_->surface();
    // Memory short for the picture at the opening size (a huge screen under an address-space
    // limit): the window at the frame's own size instead.
    if (drawn == nullptr &&
        (first.width > Framebuffer::width || first.height > Framebuffer::height)) {
        SDL_SetWindowSize(window_, Framebuffer::width, Framebuffer::height);
        source_ = pixelSourceFor(window_, driver);
        drawn = source_->surface();
        frameSized_ = drawn != nullptr;
    }
    if (drawn == nullptr || !expandsInto(drawn->format->format)) {
        error = noSurface(window_, drawn, *source_);
        return false;
    }
    source_->watch();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (driver == "wayland" && SDL_GetWindowWMInfo(window_, &info) == SDL_TRUE) {
        wayland_ = info.info.wl.display;
    }
    return true;
}

// The largest whole picture whose window, frame and title bar included, fits the usable area,
// centred on it; or, where none does, all of the area.
void SdlBackend::fitToUsableArea(const SDL_Rect& usable, bool framed) {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    // A window manager frames the window once it is shown, and SDL learns the frame's size from
    // the events that follow, a few milliseconds later.
    const Clock::time_point giveUp = Clock::now() + std::chrono::milliseconds(framed ? 250 : 0);
    for (;;) {
        if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) {
            top = left = bottom = right = 0;
        }
        if (top + left + bottom + right > 0 || Clock::now() >= giveUp) {
            break;
        }
        SDL_PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const WindowSize frame{left + right, top + bottom};
    const WindowSize client = frameSized_ ? WindowSize{Framebuffer::width, Framebuffer::height}
                                          : openingSize({usable.w, usable.h}, frame);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (width != client.width || height != client.height) {
        SDL_SetWindowSize(window_, client.width, client.height);
    }
    // SDL places the window by its client area.
    SDL_SetWindowPosition(
        window_, usable.x + left + std::max(0, (usable.w - client.width - frame.width) / 2),
        usable.y + top + std::max(0, (usable.h - client.height - frame.height) / 2));
}

void SdlBackend::present(const Framebuffer& frame) {
    presenter_.present(frame);
}

WindowSize SdlBackend::size() {
    return source_->size({pixels_.buffer.width, pixels_.buffer.height});
}

const WindowPixels* SdlBackend::pixels() {
    SDL_Surface* drawn = source_->surface();
    if (drawn == nullptr) {
        return nullptr;
    }
    const SDL_PixelFormat* f = drawn->format;
    const SDL_Point at = source_->at();
    pixels_ = {{drawn->pixels,
                drawn->pitch,
                drawn->w,
                drawn->h,
                {f->BytesPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask}},
               at.x,
               at.y};
    return &pixels_;
}

void SdlBackend::show(const PixelBuffer& source, const FrameArea& from, const FrameArea& to) {
    source_->show(source, from, to);
}

void SdlBackend::fillBlack(const FrameArea& area) {
    source_->fillBlack(area, pixels_.buffer.format.opaque);
}

// After an expose, a resize or a change to or from fullscreen: the whole window again.
void SdlBackend::repaint() {
    source_->fit();
    presenter_.repaint();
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
    if (waitOnDisplay(deadline)) {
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
    if (!waitOnDisplay(deadline)) {
        std::this_thread::sleep_until(start_ + std::chrono::milliseconds(deadline));
    }
}

void SdlBackend::waitForEventsThenSleep(std::uint64_t deadline, std::uint64_t end) {
    if (!waitOnDisplay(end)) {
        waitForEvents(deadline);
    }
}

bool SdlBackend::waitOnDisplay(std::uint64_t deadline) {
    if (!wait_.ready()) {
        return false;
    }
    const Clock::time_point until = start_ + std::chrono::milliseconds(deadline);
    if (wayland_ != nullptr) {
        if (const int connection = waylandConnectionToWait(wayland_); connection >= 0) {
            wait_.until(connection, until);
            endWaylandWait(wayland_);
        }
        return true;
    }
    const int connection = source_->connectionToWait();
    if (connection == PixelSource::unknownConnection) {
        return false;
    }
    if (connection >= 0) {
        wait_.until(connection, until);
    }
    return true;
}

std::uint64_t SdlBackend::now() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count());
}

void SdlBackend::handle(const SDL_Event& event, Input& input) {
    switch (event.type) {
    case SDL_QUIT:
        if (wayland_ != nullptr && waylandConnectionLost(wayland_)) {
            Input::displayLost("the connection to the Wayland display was lost");
        }
        close();
        Input::closed();
    case SDL_SYSWMEVENT:
        // Another client destroyed the window: a close like any other, with nothing to tear down.
        if (source_->destroyed(event)) {
            Input::closed();
        }
        break;
    case SDL_KEYDOWN:
        // Ctrl alone silences the game's speech, as it does a screen reader's; it types nothing.
        if (event.key.repeat == 0 && (event.key.keysym.scancode == SDL_SCANCODE_LCTRL ||
                                      event.key.keysym.scancode == SDL_SCANCODE_RCTRL)) {
            speech_->silence();
        }
        if (const WindowChord chord = windowChordOf(event.key.keysym); chord != WindowChord::none) {
            input.chord(chord, event.key.repeat != 0);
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

void SdlBackend::speak(const std::string& sentence, Speech kind) {
    speech_->speak(sentence, kind);
}

void SdlBackend::toggleSpeech(const std::string& on, const std::string& off) {
    speech_->toggle(on, off);
}

bool SdlBackend::showMessageBox(const char* text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Il Tarpolino", text, nullptr) == 0;
}

void SdlBackend::close() {
    if (!initialised_) {
        return;
    }
    if (source_ != nullptr) {
        source_->closing();
    }
    source_.reset();
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    window_ = nullptr;
    SDL_Quit();
    initialised_ = false;
    frameSized_ = false;
}
