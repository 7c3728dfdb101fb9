#include "display/platform/sdl_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

SDL_Keysym keysym(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Keysym key{};
    key.sym = sym;
    key.mod = mod;
    return key;
}

// One key press as the X server reports it: a key-down event, then the text it typed, if any.
struct Press {
    const char* name;
    std::optional<SDL_Keysym> down;
    std::optional<std::string> text;
    std::vector<int> codes;
};

std::vector<int> translate(KeyTranslator& translator, const Press& press) {
    KeyQueue keys;
    if (press.down) {
        translator.keyDown(*press.down, keys);
    }
    if (press.text) {
        translator.text(press.text->c_str(), keys);
    }
    return {keys.begin(), keys.end()};
}

const std::vector<Press> presses = {
    {"letter", keysym(SDLK_a), "a", {97}},
    {"shifted letter", keysym(SDLK_a, KMOD_LSHIFT), "A", {65}},
    {"digit", keysym(SDLK_1), "1", {49}},
    {"keypad digit with Num Lock", keysym(SDLK_KP_1, KMOD_NUM), "1", {49}},
    {"space", keysym(SDLK_SPACE), " ", {32}},
    {"e grave", keysym(0xE8), "\xC3\xA8", {138}},
    {"a grave", keysym(0xE0), "\xC3\xA0", {133}},
    {"u grave", keysym(0xF9), "\xC3\xB9", {151}},
    {"o grave", keysym(0xF2), "\xC3\xB2", {149}},
    {"i grave", keysym(0xEC), "\xC3\xAC", {141}},
    {"e acute, shifted", keysym(0xE8, KMOD_LSHIFT), "\xC3\xA9", {130}},
    {"dead key then vowel: the composed text only", std::nullopt, "\xC3\xA8", {138}},
    {"AltGr character", keysym(SDLK_SEMICOLON, KMOD_RALT), "@", {64}},
    {"euro sign, not in code page 437", keysym(SDLK_e, KMOD_RALT), "\xE2\x82\xAC", {}},
    {"several characters at once, one missing", std::nullopt, "a\xE2\x82\xAC\xC3\xB9", {97, 151}},
    {"malformed text", std::nullopt, "\xC3", {}},
    {"Enter", keysym(SDLK_RETURN), std::nullopt, {13}},
    {"Enter with its control text", keysym(SDLK_RETURN), "\r", {13}},
    {"keypad Enter", keysym(SDLK_KP_ENTER), std::nullopt, {13}},
    {"Esc", keysym(SDLK_ESCAPE), std::nullopt, {27}},
    {"Backspace", keysym(SDLK_BACKSPACE), "\b", {8}},
    {"Tab", keysym(SDLK_TAB), "\t", {9}},
    {"Ctrl+A", keysym(SDLK_a, KMOD_LCTRL), std::nullopt, {1}},
    {"Ctrl+Z, right Ctrl", keysym(SDLK_z, KMOD_RCTRL), std::nullopt, {26}},
    {"Ctrl+Shift+C", keysym(SDLK_c, KMOD_LCTRL | KMOD_LSHIFT), std::nullopt, {3}},
    {"F1", keysym(SDLK_F1), std::nullopt, {0, 59}},
    {"F10", keysym(SDLK_F10), std::nullopt, {0, 68}},
    {"F11", keysym(SDLK_F11), std::nullopt, {0, 133}},
    {"F12", keysym(SDLK_F12), std::nullopt, {0, 134}},
    {"Home", keysym(SDLK_HOME), std::nullopt, {0, 71}},
    {"Up", keysym(SDLK_UP), std::nullopt, {0, 72}},
    {"PgUp", keysym(SDLK_PAGEUP), std::nullopt, {0, 73}},
    {"Left", keysym(SDLK_LEFT), std::nullopt, {0, 75}},
    {"Right", keysym(SDLK_RIGHT), std::nullopt, {0, 77}},
    {"End", keysym(SDLK_END), std::nullopt, {0, 79}},
    {"Down", keysym(SDLK_DOWN), std::nullopt, {0, 80}},
    {"PgDn", keysym(SDLK_PAGEDOWN), std::nullopt, {0, 81}},
    {"Insert", keysym(SDLK_INSERT), std::nullopt, {0, 82}},
    {"Delete with its control text", keysym(SDLK_DELETE), "\x7F", {0, 83}},
    {"keypad End without Num Lock", keysym(SDLK_KP_1), std::nullopt, {0, 79}},
    {"keypad Del without Num Lock", keysym(SDLK_KP_PERIOD), std::nullopt, {0, 83}},
    {"Alt+A, its letter text dropped", keysym(SDLK_a, KMOD_LALT), "a", {0, 30}},
    {"Alt+M", keysym(SDLK_m, KMOD_LALT), "m", {0, 50}},
    {"Alt+Q", keysym(SDLK_q, KMOD_LALT), "q", {0, 16}},
    {"Alt+Z", keysym(SDLK_z, KMOD_LALT), "z", {0, 44}},
    {"Alt+Shift+P, upper-case text dropped", keysym(SDLK_p, KMOD_LALT | KMOD_LSHIFT), "P", {0, 25}},
    {"Shift alone", keysym(SDLK_LSHIFT, KMOD_LSHIFT), std::nullopt, {}},
    {"Ctrl alone", keysym(SDLK_RCTRL, KMOD_RCTRL), std::nullopt, {}},
    {"Alt alone", keysym(SDLK_LALT, KMOD_LALT), std::nullopt, {}},
    {"AltGr alone", keysym(SDLK_RALT, KMOD_RALT), std::nullopt, {}},
    {"Caps Lock", keysym(SDLK_CAPSLOCK), std::nullopt, {}},
};

TEST(SdlKeys, EachPressGivesItsCodesOnce) {
    for (const Press& press : presses) {
        KeyTranslator translator;
        EXPECT_EQ(translate(translator, press), press.codes) << press.name;
    }
}

TEST(SdlKeys, AltLetterAlphabetGivesThePcScanCodes) {
    const std::string letters = "qwertyuiopasdfghjklzxcvbnm";
    const std::vector<int> scanCodes = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                                        33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        KeyTranslator translator;
        const Press press{"", keysym(letters[i], KMOD_LALT), std::string(1, letters[i]), {}};
        EXPECT_EQ(translate(translator, press), (std::vector<int>{0, scanCodes[i]})) << letters[i];
    }
}

TEST(SdlKeys, OnlyTheAltPressOwnLetterTextIsDropped) {
    KeyTranslator translator;
    EXPECT_EQ(translate(translator, {"Alt+A", keysym(SDLK_a, KMOD_LALT), "a", {}}),
              (std::vector<int>{0, 30}));
    EXPECT_EQ(translate(translator, {"then a", keysym(SDLK_a), "a", {}}), std::vector<int>{97});
    EXPECT_EQ(translate(translator, {"Alt+B", keysym(SDLK_b, KMOD_LALT), std::nullopt, {}}),
              (std::vector<int>{0, 48}));
    EXPECT_EQ(translate(translator, {"a later text", std::nullopt, "x", {}}),
              std::vector<int>{120});
}

TEST(SdlKeys, AltEnterIsTheWindowsOwn) {
    EXPECT_TRUE(togglesFullscreen(keysym(SDLK_RETURN, KMOD_LALT)));
    EXPECT_TRUE(togglesFullscreen(keysym(SDLK_KP_ENTER, KMOD_RALT)));
    EXPECT_FALSE(togglesFullscreen(keysym(SDLK_RETURN)));
    EXPECT_FALSE(togglesFullscreen(keysym(SDLK_a, KMOD_LALT)));
}

} // namespace
