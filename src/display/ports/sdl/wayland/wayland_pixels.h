// The SDL window's pixels on Wayland: a picture of the program's own, shown through wl_shm
// buffers (shm_buffers.h) attached to SDL's own surface with only the changed rectangle damaged,
// where SDL's surface would upload and draw the whole window at every show; SDL's surface where
// the compositor offers no wl_shm of the buffers' format.
#pragma once

#include "display/ports/sdl/pixel_source.h"
#include "display/ports/sdl/wayland/shm_buffers.h"

#include <memory>

struct wl_surface;

class WaylandPixels final : public PixelSource {
  public:
    WaylandPixels(SDL_Window* window, wl_surface* surface, std::unique_ptr<ShmBuffers> buffers);
    ~WaylandPixels() override;
    WaylandPixels(const WaylandPixels&) = delete;
    WaylandPixels& operator=(const WaylandPixels&) = delete;

    SDL_Surface* surface() override;
    void show(const PixelBuffer& source, const FrameArea& from, const FrameArea& to) override;
    // The picture and its buffers at the window's size in pixels.
    void fit() override;

  private:
    wl_surface* wlSurface_;
    std::unique_ptr<ShmBuffers> buffers_;
    // What is drawn into, at the window's size: each buffer is brought up to it where it fell
    // behind. Null where memory ran short.
    SDL_Surface* picture_ = nullptr;
};
