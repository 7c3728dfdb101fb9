/*
 * Holds the palette and the process's single layer state, built on first use.
 */
#include "display/bgi/layer.h"

const std::array<std::uint32_t, 16> egaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

LayerState& layer() {
    static LayerState state;
    return state;
}

// Marks the frame changed even if the drawing is then clipped away.
Framebuffer& drawingSurface() {
    LayerState& s = layer();
    s.dirty = true;
    return s.frame;
}

const Framebuffer& framebuffer() {
    return layer().frame;
}
