#include "display/ports/common/cp437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

std::vector<int> typed(const char* utf8) {
    KeyQueue keys;
    typeText(utf8, keys);
    return {keys.begin(), keys.end()};
}

TEST(Cp437, TextGivesTheCodePagesCodes) {
    const struct {
        const char* text;
        std::vector<int> codes;
    } cases[] = {
        {"Az~", {65, 122, 126}},
        {"\xC3\x87\xC3\xBC", {128, 129}},                  // the first two of the upper half
        {"\xC3\xBF\xE2\x96\x91\xCE\xB1", {152, 176, 224}}, // y diaeresis, light shade, alpha
        {"\xE2\x96\xA0\xC2\xA0", {254, 255}},              // black square, no-break space
        {"\xE2\x82\xAC\xC3\xB8", {}},                      // euro, o slash: not in the code page
        {"\xE2\x98\xBA", {}},     // the smiling face of code 1 is a control
        {"\x01\t\x7F", {}},       // controls
        {"\xF0\x9F\x82\xA1", {}}, // a playing card, four bytes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(typed(c.text), c.codes) << c.text;
    }
}

TEST(Cp437, MalformedTextStopsTheConversion) {
    for (const char* text :
         {"a\xC3", "a\xC0\xAF", "a\xED\xA0\x80", "a\xC3(", "a\xF5\x80\x80\x80", "a\x80"}) {
        EXPECT_EQ(typed(text), std::vector<int>{97}) << text;
    }
}

// A key's text is a character of its own only when it is exactly one whole sequence.
TEST(Cp437, OneCharacterIsAWholeSequenceAndNothingMore) {
    const struct {
        const char* text;
        std::optional<char32_t> character;
    } cases[] = {
        {"a", U'a'},
        {"\xC3\xA8", U'\u00E8'},
        {"\xE2\x82\xAC", U'\u20AC'},
        {"\xF0\x9F\x82\xA1", U'\U0001F0A1'},
        {"", std::nullopt},
        {"ab", std::nullopt},
        {"Enter", std::nullopt},
        {"\xC3\xA8"
         "a",
         std::nullopt},
        {"\xC3", std::nullopt},
        {"\xE2\x82", std::nullopt},
        {"\xC0\xAF", std::nullopt},
        {"\xED\xA0\x80", std::nullopt},
        {"\x80", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(oneCharacter(c.text), c.character) << c.text;
    }
}

TEST(Cp437, ACharacterGivesItsCodeOrNothing) {
    const struct {
        char32_t character;
        std::vector<int> codes;
    } cases[] = {
        {U'A', {65}}, {U'~', {126}}, {U'\u00C7', {128}}, {U'\u00A0', {255}},  {U'\u263A', {}},
        {U'\r', {}},  {U'\x7F', {}}, {U'\u20AC', {}},    {U'\U0001F0A1', {}},
    };
    for (const auto& c : cases) {
        KeyQueue keys;
        typeCharacter(c.character, keys);
        EXPECT_EQ(std::vector<int>(keys.begin(), keys.end()), c.codes)
            << static_cast<std::uint32_t>(c.character);
    }
}

} // namespace
