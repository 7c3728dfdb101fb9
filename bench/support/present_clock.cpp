// Preloaded into the real game by bench/desktop_window.sh and wayland_window.sh: when the window
// shows its BENCH_FRAME-th frame (2: the name entry, after the blank one of start-up) it writes one
// line to the descriptor BENCH_FD and ends the program:
//   exec_ms preload_ms sdl_init_ms renderer_ms vmhwm_kib
// times since BENCH_EXEC_NS (CLOCK_MONOTONIC, taken just before exec), except sdl_init_ms and
// renderer_ms, the time spent in SDL_Init and SDL_CreateRenderer.
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <sys/auxv.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {
double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double execMs() {
    const char* ns = std::getenv("BENCH_EXEC_NS");
    return ns != nullptr ? static_cast<double>(std::strtoll(ns, nullptr, 10)) / 1e6 : 0.0;
}

const double preloadedAt = nowMs();
double sdlInitMs = 0;
double rendererMs = 0;
int frames = 0;
bool inSdlUpdate = false;

long peakKib() {
    FILE* f = std::fopen("/proc/self/status", "r");
    long kib = -1;
    char line[256];
    while (f != nullptr && std::fgets(line, sizeof line, f) != nullptr) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            kib = std::strtol(line + 6, nullptr, 10);
        }
    }
    if (f != nullptr) {
        std::fclose(f);
    }
    return kib;
}

void shown() {
    const char* wanted = std::getenv("BENCH_FRAME");
    if (++frames < (wanted != nullptr ? std::atoi(wanted) : 2)) {
        return;
    }
    const double at = nowMs();
    const double exec = execMs();
    char line[160];
    const int n = std::snprintf(line, sizeof line, "%.2f %.2f %.2f %.2f %ld\n", at - exec,
                                preloadedAt - exec, sdlInitMs, rendererMs, peakKib());
    const char* fd = std::getenv("BENCH_FD");
    if (fd != nullptr && write(std::atoi(fd), line, static_cast<std::size_t>(n)) < 0) {
        _exit(2);
    }
    _exit(0);
}

template <typename F> F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C" {
int SDL_Init(Uint32 flags) {
    const double start = nowMs();
    const int r = real<int (*)(Uint32)>("SDL_Init")(flags);
    sdlInitMs += nowMs() - start;
    return r;
}

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
    const double start = nowMs();
    SDL_Renderer* r = real<SDL_Renderer* (*)(SDL_Window*, int, Uint32)>("SDL_CreateRenderer")(
        window, index, flags);
    rendererMs += nowMs() - start;
    return r;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    real<void (*)(SDL_Renderer*)>("SDL_RenderPresent")(renderer);
    shown();
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    inSdlUpdate = true;
    const int r = real<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface")(window);
    inSdlUpdate = false;
    shown();
    return r;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int n) {
    inSdlUpdate = true;
    const int r = real<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects")(
        window, rects, n);
    inSdlUpdate = false;
    shown();
    return r;
}

// The game's own images shared with the X server; SDL's own calls, made within its window
// surface's updates, are those updates'.
Bool XShmPutImage(Display* display, Drawable drawable, GC gc, XImage* image, int srcX, int srcY,
                  int dstX, int dstY, unsigned width, unsigned height, Bool sendEvent) {
    const Bool r = real<Bool (*)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned,
                                 unsigned, Bool)>("XShmPutImage")(
        display, drawable, gc, image, srcX, srcY, dstX, dstY, width, height, sendEvent);
    if (!inSdlUpdate) {
        // Shown once the server has copied it, as SDL's window surface is when its update
        // returns.
        real<int (*)(Display*, Bool)>("XSync")(display, False);
        shown();
    }
    return r;
}

// The game's own Wayland buffers: each show reads the buffers' queue, the first queue the game
// itself makes, then attaches, commits and flushes. SDL's own calls go through its own look-up and
// are not seen here; Mesa's EGL, which SDL loads for the window, makes and reads queues of its
// own. Shown once the commit is sent; the compositor's copy is not waited for (a round trip made
// here did not return).
wl_event_queue* buffers = nullptr;
wl_display* showing = nullptr;

// Whether `code` is in the program itself, not in a library.
bool inProgram(void* code) {
    Dl_info program{};
    Dl_info caller{};
    return dladdr(reinterpret_cast<void*>(getauxval(AT_ENTRY)), &program) != 0 &&
           dladdr(code, &caller) != 0 && caller.dli_fbase == program.dli_fbase;
}

wl_event_queue* wl_display_create_queue(wl_display* display) {
    auto* made = real<wl_event_queue* (*)(wl_display*)>("wl_display_create_queue")(display);
    if (buffers == nullptr && inProgram(__builtin_return_address(0))) {
        buffers = made;
    }
    return made;
}

int wl_display_dispatch_queue_pending(wl_display* display, wl_event_queue* queue) {
    if (queue == buffers) {
        showing = display;
    }
    return real<int (*)(wl_display*, wl_event_queue*)>("wl_display_dispatch_queue_pending")(display,
                                                                                            queue);
}

int wl_display_flush(wl_display* display) {
    const int r = real<int (*)(wl_display*)>("wl_display_flush")(display);
    if (showing == display) {
        showing = nullptr;
        shown();
    }
    return r;
}
}
