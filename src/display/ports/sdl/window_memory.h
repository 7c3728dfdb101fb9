// Memory for the window's pixels that the display server maps too, handed to it as a file
// descriptor: no other program can name it.
#pragma once

#include <cstddef>

// `bytes` of memory mapped into `memory`, and its descriptor, for the caller to close; -1, and
// nothing mapped, where it cannot be had.
int mapWindowMemory(std::size_t bytes, void*& memory);
