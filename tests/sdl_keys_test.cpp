/*
 * Checks how SDL key events become the codes a DOS program reads from its keyboard. A press is a
 * key-down event, a text event or both, and the two may describe the same key, so the translator
 * must give its codes only once. Plain characters come from the text, while control, special and
 * Alt keys come from the key-down. The translator keeps state between calls, so most tests make a
 * new one for each press and one test deliberately shares it. The last test covers the key pair
 * that belongs to the window instead.
 */
#include "display/platform/sdl_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Keys by their place on the keyboard; the accented letters by their places on an Italian one.
SDL_Keysym keysym(SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    // Only the place and the modifiers are filled in, so the expected codes cannot depend on the
    // layout's own key symbol.
    SDL_Keysym key{};
    key.scancode = scancode;
    key.mod = mod;
    return key;
}

// One key press as the X server reports it: a key-down event, then the text it typed, if any.
struct Press {
    // With no key-down the text arrives by itself, as after a dead key; with no text the key typed
    // nothing. The codes are what the queue must hold after both events.
    const char* name;
    std::optional<SDL_Keysym> down;
    std::optional<std::string> text;
    std::vector<int> codes;
};

// Sends the key-down before the text, the order in which the translator has to decide whether to
// drop that text. The queue is new for each press, but the translator is the caller's, so its
// state carries over.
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

// Text arrives as UTF-8 and leaves as code page 437: the two bytes of e grave become 138, and a
// character the page lacks gives nothing. Ctrl with a letter gives its place in the alphabet, so C
// is 3. Special keys and Alt with a letter give a 0 and then a scan code. Right Alt is AltGr and
// still types its character, as the "@" shows.
const std::vector<Press> presses = {
    {"letter", keysym(SDL_SCANCODE_A), "a", {97}},
    {"shifted letter", keysym(SDL_SCANCODE_A, KMOD_LSHIFT), "A", {65}},
    {"digit", keysym(SDL_SCANCODE_1), "1", {49}},
    {"keypad digit with Num Lock", keysym(SDL_SCANCODE_KP_1, KMOD_NUM), "1", {49}},
    {"space", keysym(SDL_SCANCODE_SPACE), " ", {32}},
    {"e grave", keysym(SDL_SCANCODE_LEFTBRACKET), "\xC3\xA8", {138}},
    {"a grave", keysym(SDL_SCANCODE_APOSTROPHE), "\xC3\xA0", {133}},
    {"u grave", keysym(SDL_SCANCODE_BACKSLASH), "\xC3\xB9", {151}},
    {"o grave", keysym(SDL_SCANCODE_SEMICOLON), "\xC3\xB2", {149}},
    {"i grave", keysym(SDL_SCANCODE_EQUALS), "\xC3\xAC", {141}},
    {"e acute, shifted", keysym(SDL_SCANCODE_LEFTBRACKET, KMOD_LSHIFT), "\xC3\xA9", {130}},
    {"dead key then vowel: the composed text only", std::nullopt, "\xC3\xA8", {138}},
    {"AltGr character", keysym(SDL_SCANCODE_SEMICOLON, KMOD_RALT), "@", {64}},
    {"euro sign, not in code page 437", keysym(SDL_SCANCODE_E, KMOD_RALT), "\xE2\x82\xAC", {}},
    {"several characters at once, one missing", std::nullopt, "a\xE2\x82\xAC\xC3\xB9", {97, 151}},
    {"malformed text", std::nullopt, "\xC3", {}},
    {"Enter", keysym(SDL_SCANCODE_RETURN), std::nullopt, {13}},
    {"Enter with its control text", keysym(SDL_SCANCODE_RETURN), "\r", {13}},
    {"keypad Enter", keysym(SDL_SCANCODE_KP_ENTER), std::nullopt, {13}},
    {"Esc", keysym(SDL_SCANCODE_ESCAPE), std::nullopt, {27}},
    {"Backspace", keysym(SDL_SCANCODE_BACKSPACE), "\b", {8}},
    {"Tab", keysym(SDL_SCANCODE_TAB), "\t", {9}},
    {"Ctrl+A", keysym(SDL_SCANCODE_A, KMOD_LCTRL), std::nullopt, {1}},
    {"Ctrl+Z, right Ctrl", keysym(SDL_SCANCODE_Z, KMOD_RCTRL), std::nullopt, {26}},
    {"Ctrl+Shift+C", keysym(SDL_SCANCODE_C, KMOD_LCTRL | KMOD_LSHIFT), std::nullopt, {3}},
    {"F1", keysym(SDL_SCANCODE_F1), std::nullopt, {0, 59}},
    {"F10", keysym(SDL_SCANCODE_F10), std::nullopt, {0, 68}},
    {"F11", keysym(SDL_SCANCODE_F11), std::nullopt, {0, 133}},
    {"F12", keysym(SDL_SCANCODE_F12), std::nullopt, {0, 134}},
    {"Home", keysym(SDL_SCANCODE_HOME), std::nullopt, {0, 71}},
    {"Up", keysym(SDL_SCANCODE_UP), std::nullopt, {0, 72}},
    {"PgUp", keysym(SDL_SCANCODE_PAGEUP), std::nullopt, {0, 73}},
    {"Left", keysym(SDL_SCANCODE_LEFT), std::nullopt, {0, 75}},
    {"Right", keysym(SDL_SCANCODE_RIGHT), std::nullopt, {0, 77}},
    {"End", keysym(SDL_SCANCODE_END), std::nullopt, {0, 79}},
    {"Down", keysym(SDL_SCANCODE_DOWN), std::nullopt, {0, 80}},
    {"PgDn", keysym(SDL_SCANCODE_PAGEDOWN), std::nullopt, {0, 81}},
    {"Insert", keysym(SDL_SCANCODE_INSERT), std::nullopt, {0, 82}},
    {"Delete with its control text", keysym(SDL_SCANCODE_DELETE), "\x7F", {0, 83}},
    {"keypad End without Num Lock", keysym(SDL_SCANCODE_KP_1), std::nullopt, {0, 79}},
    {"keypad Del without Num Lock", keysym(SDL_SCANCODE_KP_PERIOD), std::nullopt, {0, 83}},
    {"Alt+A, its letter text dropped", keysym(SDL_SCANCODE_A, KMOD_LALT), "a", {0, 30}},
    {"Alt+M", keysym(SDL_SCANCODE_M, KMOD_LALT), "m", {0, 50}},
    {"Alt+Q", keysym(SDL_SCANCODE_Q, KMOD_LALT), "q", {0, 16}},
    {"Alt+Z", keysym(SDL_SCANCODE_Z, KMOD_LALT), "z", {0, 44}},
    {"Alt+Shift+P, upper-case text dropped",
     keysym(SDL_SCANCODE_P, KMOD_LALT | KMOD_LSHIFT),
     "P",
     {0, 25}},
    {"Shift alone", keysym(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), std::nullopt, {}},
    {"Ctrl alone", keysym(SDL_SCANCODE_RCTRL, KMOD_RCTRL), std::nullopt, {}},
    {"Alt alone", keysym(SDL_SCANCODE_LALT, KMOD_LALT), std::nullopt, {}},
    {"AltGr alone", keysym(SDL_SCANCODE_RALT, KMOD_RALT), std::nullopt, {}},
    {"Caps Lock", keysym(SDL_SCANCODE_CAPSLOCK), std::nullopt, {}},
};

TEST(SdlKeys, EachPressGivesItsCodesOnce) {
    for (const Press& press : presses) {
        // A new translator for each press, so a text still waiting to be dropped cannot affect the
        // next row.
        KeyTranslator translator;
        EXPECT_EQ(translate(translator, press), press.codes) << press.name;
    }
}

TEST(SdlKeys, AltLetterAlphabetGivesThePcScanCodes) {
    const std::string letters = "qwertyuiopasdfghjklzxcvbnm";
    // The codes follow the rows of the keyboard: 16 to 25 from q to p, 30 to 38 from a to l, and
    // 44 to 50 from z to m.
    const std::vector<int> scanCodes = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                                        33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        KeyTranslator translator;
        // SDL numbers its letter keys in alphabetical order, so 'c' is two after SDL_SCANCODE_A.
        const auto key = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (letters[i] - 'a'));
        // The codes stay empty because the expected pair is built from the table above.
        const Press press{"", keysym(key, KMOD_LALT), std::string(1, letters[i]), {}};
        EXPECT_EQ(translate(translator, press), (std::vector<int>{0, scanCodes[i]})) << letters[i];
    }
}

TEST(SdlKeys, OnlyTheAltPressOwnLetterTextIsDropped) {
    // One translator for all four steps, since the test is about what an Alt press leaves behind.
    // Alt+A drops its own "a", yet the next plain "a" gives 97. Alt+B comes without its text, and
    // the later "x" must still give 120.
    KeyTranslator translator;
    EXPECT_EQ(translate(translator, {"Alt+A", keysym(SDL_SCANCODE_A, KMOD_LALT), "a", {}}),
              (std::vector<int>{0, 30}));
    EXPECT_EQ(translate(translator, {"then a", keysym(SDL_SCANCODE_A), "a", {}}),
              std::vector<int>{97});
    EXPECT_EQ(translate(translator, {"Alt+B", keysym(SDL_SCANCODE_B, KMOD_LALT), std::nullopt, {}}),
              (std::vector<int>{0, 48}));
    EXPECT_EQ(translate(translator, {"a later text", std::nullopt, "x", {}}),
              std::vector<int>{120});
}

// Either Enter with either Alt counts, but Enter alone or Alt with another key does not.
TEST(SdlKeys, AltEnterIsTheWindowsOwn) {
    EXPECT_TRUE(togglesFullscreen(keysym(SDL_SCANCODE_RETURN, KMOD_LALT)));
    EXPECT_TRUE(togglesFullscreen(keysym(SDL_SCANCODE_KP_ENTER, KMOD_RALT)));
    EXPECT_FALSE(togglesFullscreen(keysym(SDL_SCANCODE_RETURN)));
    EXPECT_FALSE(togglesFullscreen(keysym(SDL_SCANCODE_A, KMOD_LALT)));
}

} // namespace
