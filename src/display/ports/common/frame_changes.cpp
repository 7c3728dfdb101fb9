#include "display/ports/common/frame_changes.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {
std::size_t rowStart(int y) {
    return static_cast<std::size_t>(y) * Framebuffer::width;
}

// Rows are compared eight pixels at a time: the browser's C library compares byte by byte, and
// each present compares the whole frame.
using Word = std::uint64_t;
constexpr int wordsPerRow = Framebuffer::width / static_cast<int>(sizeof(Word));
static_assert(Framebuffer::width % sizeof(Word) == 0);

Word wordAt(const std::uint8_t* row, int i) {
    Word word;
    std::memcpy(&word, row + i * sizeof(Word), sizeof word);
    return word;
}

// The first and last pixel where two rows differ; first is -1 where they do not. Most rows do
// not: they are compared whole first, with no branch per word.
std::pair<int, int> differing(const std::uint8_t* now, const std::uint8_t* before) {
    Word differs = 0;
    for (int i = 0; i < wordsPerRow; ++i) {
        differs |= wordAt(now, i) ^ wordAt(before, i);
    }
    if (differs == 0) {
        return {-1, -1};
    }
    int first = 0;
    while (wordAt(now, first) == wordAt(before, first)) {
        ++first;
    }
    int last = wordsPerRow - 1;
    while (wordAt(now, last) == wordAt(before, last)) {
        --last;
    }
    int x = first * static_cast<int>(sizeof(Word));
    while (now[x] == before[x]) {
        ++x;
    }
    int y = (last + 1) * static_cast<int>(sizeof(Word)) - 1;
    while (now[y] == before[y]) {
        --y;
    }
    return {x, y};
}
} // namespace

FrameArea FrameChanges::update(const Framebuffer& frame) {
    FrameArea area = wholeFrame;
    if (known_) {
        int top = Framebuffer::height;
        int bottom = -1;
        int left = Framebuffer::width;
        int right = -1;
        for (int y = 0; y < Framebuffer::height; ++y) {
            const auto [first, last] =
                differing(&frame.pixels[rowStart(y)], &shown_.pixels[rowStart(y)]);
            if (first < 0) {
                continue;
            }
            top = std::min(top, y);
            bottom = y;
            left = std::min(left, first);
            right = std::max(right, last);
        }
        area = bottom < 0 ? FrameArea{} : FrameArea{left, top, right - left + 1, bottom - top + 1};
    }
    if (!area.empty()) {
        std::copy_n(&frame.pixels[rowStart(area.y)], rowStart(area.height),
                    &shown_.pixels[rowStart(area.y)]);
        known_ = true;
    }
    return area;
}
