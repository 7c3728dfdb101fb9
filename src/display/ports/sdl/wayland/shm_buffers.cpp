/*
 * Puts a picture on a Wayland surface through memory shared with the compositor, and waits for the
 * compositor only in open(). open() binds wl_shm on a private event queue, and resize() sets the
 * size at which make() allocates, so it has to come before the first show(). Each show() takes a
 * buffer from free(), copies in what that buffer lacks, marks it busy and commits it. The release
 * event that clears the mark is dispatched from the same queue at the next free().
 */
#include "display/ports/sdl/wayland/shm_buffers.h"

#include "display/ports/sdl/window_memory.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstring>
#include <string_view>

namespace {

struct Offer {
    wl_shm* shm = nullptr;
    bool xrgb = false;
};

void formatOffered(void* offer, wl_shm*, std::uint32_t format) {
    if (format == WL_SHM_FORMAT_XRGB8888) {
        static_cast<Offer*>(offer)->xrgb = true;
    }
}

const wl_shm_listener shmListener{formatOffered};

void announced(void* offer, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t) {
    auto* found = static_cast<Offer*>(offer);
    if (found->shm == nullptr && std::string_view(interface) == wl_shm_interface.name) {
        // The new object inherits the registry's queue, so its format events arrive where the
        // second round trip of open() dispatches them.
        found->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
        wl_shm_add_listener(found->shm, &shmListener, found);
    }
}

void withdrawn(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener registryListener{announced, withdrawn};

// The release event. Its data is the address of the buffer's own busy flag, so a Buffer must not
// move while its wl_buffer lives; the fixed array buffers_ keeps it in place.
const wl_buffer_listener bufferListener{
    [](void* buffer, wl_buffer*) { *static_cast<bool*>(buffer) = false; }};

bool empty(const SDL_Rect& area) {
    return area.w <= 0 || area.h <= 0;
}

// The bounding box of both, which may take in pixels that neither holds.
SDL_Rect joined(const SDL_Rect& a, const SDL_Rect& b) {
    if (empty(a)) {
        return b;
    }
    if (empty(b)) {
        return a;
    }
    SDL_Rect both;
    SDL_UnionRect(&a, &b, &both);
    return both;
}

} // namespace

std::unique_ptr<ShmBuffers> ShmBuffers::open(wl_display* display) {
    wl_event_queue* queue = wl_display_create_queue(display);
    // The queue is set on a wrapper, so the registry is created on it already. Set on the registry
    // afterwards, it would leave a gap in which another dispatch could take the first events.
    auto* onQueue = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(onQueue), queue);
    wl_registry* registry = wl_display_get_registry(onQueue);
    wl_proxy_wrapper_destroy(onQueue);
    Offer offer;
    wl_registry_add_listener(registry, &registryListener, &offer);
    // The globals, then the formats of wl_shm's.
    const bool answered = wl_display_roundtrip_queue(display, queue) >= 0 &&
                          wl_display_roundtrip_queue(display, queue) >= 0;
    wl_registry_destroy(registry);
    if (!answered || offer.shm == nullptr || !offer.xrgb) {
        if (offer.shm != nullptr) {
            wl_shm_destroy(offer.shm);
        }
        wl_event_queue_destroy(queue);
        return nullptr;
    }
    std::unique_ptr<ShmBuffers> buffers(new ShmBuffers(display, queue));
    buffers->shm_ = offer.shm;
    return buffers;
}

ShmBuffers::~ShmBuffers() {
    for (Buffer& buffer : buffers_) {
        drop(buffer);
    }
    wl_shm_destroy(shm_);
    // Sends the destroy requests out now. The queue goes last, since the objects attached to it
    // must be gone before it.
    wl_display_flush(display_);
    wl_event_queue_destroy(queue_);
}

void ShmBuffers::resize(int width, int height) {
    // A buffer the compositor still holds may be destroyed while its memory is left unchanged.
    for (Buffer& buffer : buffers_) {
        drop(buffer);
    }
    shown_ = nullptr;
    width_ = width;
    height_ = height;
}

void ShmBuffers::drop(Buffer& buffer) {
    if (buffer.buffer != nullptr) {
        wl_buffer_destroy(buffer.buffer);
        munmap(buffer.pixels, buffer.bytes);
    }
    // An empty slot is what free() takes as room for a new buffer, so a slot whose make() fails is
    // tried again at a later show.
    buffer = Buffer{};
}

bool ShmBuffers::make(Buffer& buffer) {
    const int stride = width_ * 4;
    const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height_);
    void* pixels = nullptr;
    const int fd = mapWindowMemory(bytes, pixels);
    if (fd < 0) {
        return false;
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<std::int32_t>(bytes));
    buffer.buffer =
        wl_shm_pool_create_buffer(pool, 0, width_, height_, stride, WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive, and libwayland has duplicated the descriptor for
    // its request, so both can go at once; the mapping stays until drop().
    wl_shm_pool_destroy(pool);
    close(fd);
    buffer.pixels = static_cast<std::uint8_t*>(pixels);
    buffer.bytes = bytes;
    buffer.busy = false;
    // New memory holds nothing of the picture, so the first show copies all of it, however small
    // its area.
    buffer.stale = {0, 0, width_, height_};
    wl_buffer_add_listener(buffer.buffer, &bufferListener, &buffer.busy);
    return true;
}

ShmBuffers::Buffer* ShmBuffers::free() {
    // Dispatches only events already read from the connection, without blocking. A negative result
    // means the connection has failed.
    if (wl_display_dispatch_queue_pending(display_, queue_) < 0) {
        return nullptr;
    }
    for (Buffer& buffer : buffers_) {
        if (buffer.buffer != nullptr && !buffer.busy) {
            return &buffer;
        }
    }
    for (Buffer& buffer : buffers_) {
        if (buffer.buffer == nullptr) {
            return make(buffer) ? &buffer : nullptr;
        }
    }
    // Every buffer held: one that is not the one shown is given up rather than waited for. A
    // compositor may hold a buffer as long as it likes (weston's pixman renderer, the one it
    // shows until another replaces it), and a wait could last for ever. Its memory is left as it
    // is, for the compositor to read what it still reads of it.
    for (Buffer& buffer : buffers_) {
        if (&buffer != shown_) {
            drop(buffer);
            return make(buffer) ? &buffer : nullptr;
        }
    }
    return nullptr;
}

void ShmBuffers::show(const SDL_Surface& picture, const SDL_Rect& area, wl_surface* surface) {
    Buffer* shown = free();
    if (shown == nullptr) {
        return;
    }
    // A buffer that missed {0,0,10,10} and is now shown with area {20,0,10,10} gets {0,0,30,10}.
    // Nothing is clipped here: the area must lie within the picture.
    const SDL_Rect copied = joined(shown->stale, area);
    const int stride = width_ * 4;
    const auto* from = static_cast<const std::uint8_t*>(picture.pixels);
    for (int y = copied.y; y < copied.y + copied.h; ++y) {
        // Row by row, because the picture's pitch may be longer than the buffer's stride of width
        // times 4.
        std::memcpy(shown->pixels + y * stride + copied.x * 4,
                    from + y * picture.pitch + copied.x * 4,
                    static_cast<std::size_t>(copied.w) * 4);
    }
    // The buffer shown is now complete, while each of the others has missed this area as well as
    // what it lacked before.
    for (Buffer& buffer : buffers_) {
        buffer.stale = &buffer == shown ? SDL_Rect{0, 0, 0, 0} : joined(buffer.stale, area);
    }
    shown->busy = true;
    shown_ = shown;
    wl_surface_attach(surface, shown->buffer, 0, 0);
    // Before version 4 of the surface, damage is in its own coordinates: the same at scale 1.
    if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface)) >= 4) {
        // Only the area, not all that was copied: the rest brings this buffer level with what the
        // surface already showed.
        wl_surface_damage_buffer(surface, area.x, area.y, area.w, area.h);
    } else {
        wl_surface_damage(surface, area.x, area.y, area.w, area.h);
    }
    wl_surface_commit(surface);
    wl_display_flush(display_);
}
