// Typed text as the code page 437 codes a PC keyboard gave, shared by every backend.
#pragma once

#include "display/bgi/backend.h"

#include <array>

// Queues each character of the UTF-8 text as its code page 437 code. Characters that code page
// lacks, control characters (their keys give their codes themselves) and malformed sequences
// give nothing.
void typeText(const char* utf8, KeyQueue& keys);

// The characters of codes 128 to 255, generated at build time from the C library's converter.
extern const std::array<char32_t, 128> cp437UpperHalf;
