/*
 * Turns code page 437 text into UTF-8 byte by byte, looking only the upper half up in the table.
 */
#include "display/bgi/code_page.h"

std::string utf8FromCodePage(std::string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (const char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x80) {
            utf8 += byte;
            continue;
        }
        // Every character of the upper half lies below U+10000: two or three bytes.
        const char32_t c = cp437UpperHalf[code - 0x80];
        // U+00E9 becomes C3 A9 here; U+2502 takes the other branch and becomes E2 94 82.
        if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
        } else {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
    return utf8;
}
