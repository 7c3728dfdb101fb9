// PNG dumps of the framebuffer, in the EGA/VGA palette.
#pragma once

#include <string>

struct Framebuffer;

// Returns false when the file cannot be written.
bool writePng(const Framebuffer& frame, const std::string& path);
