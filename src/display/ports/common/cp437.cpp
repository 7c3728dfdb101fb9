#include "display/ports/common/cp437.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// One character of UTF-8 text and the length of its sequence.
struct Decoded {
    char32_t character;
    std::size_t length;
};

// The bytes that start a sequence of 2, 3 and 4 bytes, their payload bits and the least
// character each length may encode.
struct Lead {
    unsigned char first;
    unsigned char last;
    std::size_t length;
    unsigned char bits;
    char32_t least;
};
constexpr std::array<Lead, 3> leads = {{
    {0xC2, 0xDF, 2, 0x1F, 0x80},
    {0xE0, 0xEF, 3, 0x0F, 0x800},
    {0xF0, 0xF4, 4, 0x07, 0x10000},
}};

// The character that the sequence at `p` encodes; nothing for a sequence that is malformed,
// overlong, a surrogate, or cut short by the end of the text.
std::optional<Decoded> decode(const unsigned char* p) {
    if (p[0] < 0x80) {
        return Decoded{p[0], 1};
    }
    const auto lead = std::find_if(leads.begin(), leads.end(), [&](const Lead& l) {
        return p[0] >= l.first && p[0] <= l.last;
    });
    if (lead == leads.end()) {
        return std::nullopt;
    }
    char32_t c = p[0] & lead->bits;
    for (std::size_t i = 1; i < lead->length; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            return std::nullopt;
        }
        c = (c << 6) | (p[i] & 0x3F);
    }
    if (c < lead->least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return std::nullopt;
    }
    return Decoded{c, lead->length};
}

} // namespace

// Printable ASCII is the same in code page 437; its codes below 32 and 127 are controls here.
void typeCharacter(char32_t c, KeyQueue& keys) {
    if (c >= 0x20 && c < 0x7F) {
        keys.push_back(static_cast<std::uint8_t>(c));
        return;
    }
    const auto found = std::find(cp437UpperHalf.begin(), cp437UpperHalf.end(), c);
    if (c >= 0x80 && found != cp437UpperHalf.end()) {
        keys.push_back(static_cast<std::uint8_t>(0x80 + (found - cp437UpperHalf.begin())));
    }
}

void typeText(const char* utf8, KeyQueue& keys) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p != '\0') {
        const auto decoded = decode(p);
        if (!decoded) {
            return;
        }
        typeCharacter(decoded->character, keys);
        p += decoded->length;
    }
}

std::optional<char32_t> oneCharacter(std::string_view utf8) {
    const std::string text(utf8);
    const auto decoded = decode(reinterpret_cast<const unsigned char*>(text.c_str()));
    if (text.empty() || !decoded || decoded->length != text.size()) {
        return std::nullopt;
    }
    return decoded->character;
}
