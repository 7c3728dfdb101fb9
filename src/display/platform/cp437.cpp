#include "display/platform/cp437.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// The character that the UTF-8 sequence at `p` encodes, and its length; nothing for a sequence
// that is malformed, overlong, a surrogate, or cut short by the end of the text.
struct Decoded {
    char32_t character;
    std::size_t length;
};

std::optional<Decoded> decode(const unsigned char* p) {
    const unsigned char lead = p[0];
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        return Decoded{lead, 1};
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            return std::nullopt;
        }
        c = (c << 6) | (p[i] & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return std::nullopt;
    }
    return Decoded{c, length};
}

// Printable ASCII is the same in code page 437; its codes below 32 and 127 are controls here.
std::optional<std::uint8_t> cp437Code(char32_t c) {
    if (c >= 0x20 && c < 0x7F) {
        return static_cast<std::uint8_t>(c);
    }
    const auto found = std::find(cp437UpperHalf.begin(), cp437UpperHalf.end(), c);
    if (c < 0x80 || found == cp437UpperHalf.end()) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(0x80 + (found - cp437UpperHalf.begin()));
}

} // namespace

void typeText(const char* utf8, KeyQueue& keys) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p != '\0') {
        const auto decoded = decode(p);
        if (!decoded) {
            return;
        }
        if (const auto code = cp437Code(decoded->character)) {
            keys.push_back(*code);
        }
        p += decoded->length;
    }
}
