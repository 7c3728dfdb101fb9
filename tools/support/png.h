// PNG files of the framebuffer, in the EGA/VGA palette, and of RGBA pictures; screenshots read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Framebuffer;

// A picture of width x height pixels, row by row, each 0xRRGGBBAA.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Each returns false when the file cannot be written.
bool writePng(const Framebuffer& frame, const std::string& path);
bool writePng(const Picture& picture, const std::string& path);
// False when the file cannot be read as a PNG.
bool readPng(const std::string& path, Picture& picture);
