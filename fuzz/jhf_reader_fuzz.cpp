// Feeds the .jhf reader any bytes; an accepted font draws every code at each size the game uses.
#include "display/bgi/jhf_reader.h"
#include "display/bgi/stroked_font.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const FontLoad load = loadStrokedFonts([text](const char*, JhfFont& file) {
        return parseJhf(text, file) ? JhfStatus::ok : JhfStatus::invalid;
    });
    if (!load) {
        return 0;
    }
    std::string codes;
    for (int code = 1; code < 256; ++code) {
        codes += static_cast<char>(code);
    }
    const auto fb = std::make_unique<Framebuffer>();
    const int pairs[][2] = {{1, 2}, {6, 1}, {7, 2}, {7, 3}, {7, 6}, {7, 8}, {7, 10}};
    for (const auto& pair : pairs) {
        drawStrokedText(*fb, pair[0], pair[1], 30, 100, codes.c_str(), 15);
    }
    return 0;
}
