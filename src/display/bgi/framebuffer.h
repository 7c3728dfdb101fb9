// The one indexed framebuffer that every drawing call writes.
#pragma once

#include <array>
#include <cstdint>

struct Framebuffer {
    static constexpr int width = 640;
    static constexpr int height = 480;
    std::array<std::uint8_t, width * height> pixels{};

    std::uint8_t at(int x, int y) const { return pixels[y * width + x]; }
};

// 0xRRGGBB of each palette index.
extern const std::array<std::uint32_t, 16> egaPalette;

// The layer's framebuffer, for backends and tests.
const Framebuffer& framebuffer();
