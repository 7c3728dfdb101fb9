// Code page 437, the character set of the layer's text: what the fonts draw and the keys give,
// and what the program's sentences are written in.
#pragma once

#include <array>
#include <string>
#include <string_view>

// The characters of codes 128 to 255, generated at build time from the C library's converter.
extern const std::array<char32_t, 128> cp437UpperHalf;

// The text in UTF-8, as the platforms' speech and pages take it; codes below 128 are ASCII's.
std::string utf8FromCodePage(std::string_view text);
