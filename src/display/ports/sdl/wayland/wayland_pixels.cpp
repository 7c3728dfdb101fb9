/*
 * Keeps a picture at the window's size in pixels and passes its changed rectangles to ShmBuffers.
 * fit() changes the picture and the buffers together, so that show() can use the same coordinates
 * in both.
 */
#include "display/ports/sdl/wayland/wayland_pixels.h"

#include <utility>

WaylandPixels::WaylandPixels(SDL_Window* window, wl_surface* surface,
                             std::unique_ptr<ShmBuffers> buffers)
    : PixelSource(window, false), wlSurface_(surface), buffers_(std::move(buffers)) {
    fit();
}

WaylandPixels::~WaylandPixels() {
    SDL_FreeSurface(picture_);
}

// Never SDL's window surface: its renderer would make the window anew, with GL.
SDL_Surface* WaylandPixels::surface() {
    return picture_;
}

void WaylandPixels::show(const PixelBuffer& /*source*/, const FrameArea& from,
                         const FrameArea& /*to*/) {
    if (picture_ != nullptr) {
        buffers_->show(*picture_, {from.x, from.y, from.width, from.height}, wlSurface_);
    }
}

void WaylandPixels::fit() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    if (picture_ != nullptr && picture_->w == width && picture_->h == height) {
        return;
    }
    // Null at the first call, from the constructor, which SDL accepts. The old drawing is not
    // carried over to the new picture.
    SDL_FreeSurface(picture_);
    picture_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, ShmBuffers::format);
    buffers_->resize(width, height);
}
