// Keys that only speak, while a question that drops them waits: the program never reads them, so
// they change no picture, no key code and no timing. The program offers them with the question,
// and they answer until the next question is said.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

enum class Review {
    // Says the key's own sentence.
    answer,
    // Step back and forth through the last things said (the questions and the reports), one at
    // a time; past either end, the end is said again.
    back,
    forward,
    // Says the question waiting again, as the repeat chord does.
    again,
};

struct ReviewKey {
    std::uint8_t code;
    Review does;
    // For `answer` only, in code page 437.
    std::string_view sentence;
};

// How many of the last things said the stepping keys reach.
inline constexpr std::size_t reviewMemory = 20;
// The room each of them is kept in, in UTF-8: the longest sentence, the whole table said, fits.
inline constexpr std::size_t sentenceRoom = 4096;

// The keys that speak at the question just said, in place of any offered before.
void offerReview(std::span<const ReviewKey> keys);
