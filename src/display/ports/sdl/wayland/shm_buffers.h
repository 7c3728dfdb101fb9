// Buffers in shared memory (wl_shm, XRGB8888) that a Wayland surface shows, on an event queue
// of their own so that SDL's dispatch never sees them. A buffer is drawn into again only once
// the compositor has released it; where none is free another is made, up to a few, so that a
// show never waits for the compositor.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>

struct wl_buffer;
struct wl_display;
struct wl_event_queue;
struct wl_shm;
struct wl_surface;

class ShmBuffers {
  public:
    // Null where the compositor offers no wl_shm or no XRGB8888.
    static std::unique_ptr<ShmBuffers> open(wl_display* display);
    ~ShmBuffers();
    ShmBuffers(const ShmBuffers&) = delete;
    ShmBuffers& operator=(const ShmBuffers&) = delete;

    // Every buffer dropped: the next ones are made at `width` x `height`.
    void resize(int width, int height);
    // `area` of `picture` (of the buffers' size) on `surface`: copied into a free buffer with
    // whatever that buffer missed of the shows since it was last attached, the buffer attached,
    // `area` damaged and committed. Nothing where no buffer can be had: memory is short, or the
    // connection is lost, which SDL reports.
    void show(const SDL_Surface& picture, const SDL_Rect& area, wl_surface* surface);

    static constexpr Uint32 format = SDL_PIXELFORMAT_XRGB8888;

  private:
    struct Buffer {
        wl_buffer* buffer = nullptr;
        std::uint8_t* pixels = nullptr;
        std::size_t bytes = 0;
        bool busy = false;
        // What of the picture this buffer does not hold yet.
        SDL_Rect stale{0, 0, 0, 0};
    };

    ShmBuffers(wl_display* display, wl_event_queue* queue) : display_(display), queue_(queue) {}
    Buffer* free();
    bool make(Buffer& buffer);
    static void drop(Buffer& buffer);
    static void released(void* buffer, wl_buffer* wlBuffer);

    wl_display* display_;
    wl_event_queue* queue_;
    wl_shm* shm_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    // The compositor holds one buffer while it shows it and one that it has not yet replaced;
    // four leave a free one even when a repaint is late.
    std::array<Buffer, 4> buffers_{};
    // The buffer attached last, which the compositor shows.
    Buffer* shown_ = nullptr;
};
