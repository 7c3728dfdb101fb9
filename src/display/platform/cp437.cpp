#include "display/platform/cp437.h"

#include <array>
#include <cstring>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace {

#ifdef _WIN32
// The system's own code page 437, with no look-alike put in for a missing character.
class Cp437Converter {
  public:
    // One UTF-8 encoded character; nothing when code page 437 has no such character.
    std::optional<std::uint8_t> convert(const char* utf8, std::size_t length) {
        wchar_t wide[2];
        const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8,
                                              static_cast<int>(length), wide, 2);
        char out[2];
        BOOL usedDefault = FALSE;
        const int written = units == 0 ? 0
                                       : WideCharToMultiByte(437, WC_NO_BEST_FIT_CHARS, wide,
                                                             units, out, 2, nullptr, &usedDefault);
        if (written != 1 || usedDefault) {
            return std::nullopt;
        }
        return static_cast<std::uint8_t>(out[0]);
    }
};
#else
// The C library's converter, opened once and kept for the whole run.
class Cp437Converter {
  public:
    Cp437Converter() : cd_(iconv_open("CP437", "UTF-8")) {}
    ~Cp437Converter() {
        if (cd_ != invalid()) {
            iconv_close(cd_);
        }
    }
    Cp437Converter(const Cp437Converter&) = delete;
    Cp437Converter& operator=(const Cp437Converter&) = delete;

    // One UTF-8 encoded character; nothing when code page 437 has no such character.
    std::optional<std::uint8_t> convert(const char* utf8, std::size_t length) {
        if (cd_ == invalid()) {
            return std::nullopt;
        }
        std::array<char, 8> in{};
        std::memcpy(in.data(), utf8, length);
        char* inPtr = in.data();
        std::size_t inLeft = length;
        char out = 0;
        char* outPtr = &out;
        std::size_t outLeft = 1;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        // glibc refuses a missing character; musl writes "*" for it and counts it irreversible.
        const std::size_t result = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
        if (result == static_cast<std::size_t>(-1) || outLeft != 0 || (result != 0 && out == '*')) {
            return std::nullopt;
        }
        return static_cast<std::uint8_t>(out);
    }

  private:
    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }
    iconv_t cd_;
};
#endif

// The length of the UTF-8 sequence that `lead` starts; 0 for a byte that cannot start one.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

} // namespace

void typeText(const char* utf8, KeyQueue& keys) {
    static Cp437Converter converter;
    for (const char* p = utf8; *p != '\0';) {
        const auto lead = static_cast<unsigned char>(*p);
        const std::size_t length = sequenceLength(lead);
        if (length == 0 || std::strlen(p) < length) {
            return;
        }
        if (lead >= 0x20 && lead != 0x7F) {
            if (auto code = converter.convert(p, length)) {
                keys.push_back(*code);
            }
        }
        p += length;
    }
}
