/*
 * Checks the path of a Windows key press from the raw message to the codes queued. translate()
 * gives the key to Win32KeyTranslator first, and the answer decides whether the characters that
 * came with it are fed in or dropped. One table holds single presses of many kinds, and a loop
 * tries left Alt over the letter rows. Window chords and the decoding of message parameters have
 * tests of their own; the decoding asks a fake system that reads the global keyboard, which must
 * therefore be set before each call.
 */
#include "display/ports/win32/win32_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// Keys by their PC scan codes, as Windows reports them; the accented letters by their places on
// an Italian keyboard.
struct Mods {
    bool ctrl = false;
    bool leftAlt = false;
    bool rightAlt = false;
    bool numLock = false;
    // Tells apart keys that share a scan code: 0x4F is the grey End with it, and keypad 1 or End
    // without.
    bool extended = false;
    bool repeat = false;
    bool shift = false;
};

// The braces fill Win32Key in its own field order, with extended second, which is not the order of
// Mods.
Win32Key key(std::uint8_t scanCode, Mods m = {}) {
    return {scanCode, m.extended, m.ctrl, m.leftAlt, m.rightAlt, m.numLock, m.repeat, m.shift};
}

constexpr Mods grey{.extended = true};
constexpr Mods ctrl{.ctrl = true};
constexpr Mods leftAlt{.leftAlt = true};
// Windows reports AltGr as left Ctrl and right Alt.
constexpr Mods altGr{.ctrl = true, .rightAlt = true};

// One key press as Windows reports it: WM_KEYDOWN (or WM_SYSKEYDOWN), then the WM_CHAR units
// TranslateMessage makes of it, if any, which the window drops when the press owns them.
struct Press {
    const char* name;
    // Empty when characters come without a key-down that made them, as after a dead key.
    std::optional<Win32Key> down;
    // In UTF-16 units, so a character above U+FFFF takes two: U+1F600 is 0xD83D and then 0xDE00.
    std::u16string chars;
    std::vector<int> codes;
};

std::vector<int> translate(Win32KeyTranslator& translator, const Press& press) {
    KeyQueue keys;
    // keyDown has already queued the key's own codes when it returns. True means that the press
    // owns its character, which must then not be queued as well: Alt+A gives 0, 30 without a 97
    // after it.
    const bool ownsCharacter = press.down && translator.keyDown(*press.down, keys);
    // The units go in one by one, so the two halves of a character arrive in separate calls. A
    // first half left alone must not swallow what follows: 0xD83D and then e grave still gives
    // 138.
    for (char16_t unit : ownsCharacter ? std::u16string() : press.chars) {
        translator.character(unit, keys);
    }
    return {keys.begin(), keys.end()};
}

// Characters are expected as their code page 437 bytes, so e grave is 138, while the euro sign has
// no byte there and gives nothing. Keys without a character give 0 and then mostly their scan
// code: Home, 0x47, is 0, 71. F11 and F12 are exceptions, with 133 and 134 where their scan codes
// are 87 and 88. Ctrl with a letter gives the letter's place in the alphabet, so Ctrl+Q is 17.
const std::vector<Press> presses = {
    {"letter", key(0x1E), u"a", {97}},
    {"shifted letter", key(0x1E), u"A", {65}},
    {"digit", key(0x02), u"1", {49}},
    {"keypad digit with Num Lock", key(0x4F, {.numLock = true}), u"1", {49}},
    {"space", key(0x39), u" ", {32}},
    {"e grave", key(0x1A), u"\u00E8", {138}},
    {"a grave", key(0x28), u"\u00E0", {133}},
    {"u grave", key(0x2B), u"\u00F9", {151}},
    {"o grave", key(0x27), u"\u00F2", {149}},
    {"i grave", key(0x0D), u"\u00EC", {141}},
    {"e acute, shifted", key(0x1A), u"\u00E9", {130}},
    {"dead key then vowel: the composed character only", std::nullopt, u"\u00E8", {138}},
    {"AltGr character", key(0x27, altGr), u"@", {64}},
    {"AltGr letter: a character, not Ctrl+E", key(0x12, altGr), u"\u20AC", {}},
    {"left Ctrl and left Alt on a German layout: Ctrl+Q, the layout's @ dropped",
     key(0x10, {.ctrl = true, .leftAlt = true}),
     u"@",
     {17}},
    {"left Ctrl and left Alt: Ctrl+letter, its character dropped",
     key(0x12, {.ctrl = true, .leftAlt = true}),
     u"e",
     {5}},
    {"a with macron: no look-alike from code page 437", std::nullopt, u"\u0101", {}},
    {"several characters, one missing", std::nullopt, u"a\u20AC\u00F9", {97, 151}},
    {"a character in two halves, not in code page 437", std::nullopt, u"\U0001F600", {}},
    {"a lone second half", std::nullopt, u"\xDE00", {}},
    {"a first half and then a character", std::nullopt, u"\xD83D\u00E8", {138}},
    {"Enter with its control character", key(0x1C), u"\r", {13}},
    {"keypad Enter", key(0x1C, grey), u"\r", {13}},
    {"Esc", key(0x01), u"\x1B", {27}},
    {"Backspace", key(0x0E), u"\b", {8}},
    {"Tab", key(0x0F), u"\t", {9}},
    {"Ctrl+A", key(0x1E, ctrl), u"\x01", {1}},
    {"Ctrl+Z, right Ctrl", key(0x2C, ctrl), u"\x1A", {26}},
    {"Ctrl+Shift+C", key(0x2E, ctrl), u"\x03", {3}},
    {"F1", key(0x3B), u"", {0, 59}},
    {"F10", key(0x44), u"", {0, 68}},
    {"F11", key(0x57), u"", {0, 133}},
    {"F12", key(0x58), u"", {0, 134}},
    {"Home", key(0x47, grey), u"", {0, 71}},
    {"Up", key(0x48, grey), u"", {0, 72}},
    {"PgUp", key(0x49, grey), u"", {0, 73}},
    {"Left", key(0x4B, grey), u"", {0, 75}},
    {"Right", key(0x4D, grey), u"", {0, 77}},
    {"End", key(0x4F, grey), u"", {0, 79}},
    {"Down", key(0x50, grey), u"", {0, 80}},
    {"PgDn", key(0x51, grey), u"", {0, 81}},
    {"Insert", key(0x52, grey), u"", {0, 82}},
    {"Delete", key(0x53, grey), u"", {0, 83}},
    {"keypad End without Num Lock", key(0x4F), u"", {0, 79}},
    {"keypad Del without Num Lock", key(0x53), u"", {0, 83}},
    {"keypad 5 without Num Lock", key(0x4C), u"", {}},
    {"Alt+A, its letter dropped", key(0x1E, leftAlt), u"a", {0, 30}},
    {"Alt+M", key(0x32, leftAlt), u"m", {0, 50}},
    {"Alt+Q", key(0x10, leftAlt), u"q", {0, 16}},
    {"Alt+Z", key(0x2C, leftAlt), u"z", {0, 44}},
    {"Alt+Shift+P, upper-case letter dropped", key(0x19, leftAlt), u"P", {0, 25}},
    {"Alt+digit types the digit", key(0x02, leftAlt), u"1", {49}},
    {"right Alt+A on a layout without AltGr types the letter",
     key(0x1E, {.rightAlt = true}),
     u"a",
     {97}},
    {"Shift alone", key(0x2A), u"", {}},
    {"Ctrl alone", key(0x1D, {.ctrl = true, .extended = true}), u"", {}},
    {"Alt alone", key(0x38, leftAlt), u"", {}},
    {"AltGr alone", key(0x38, {.ctrl = true, .rightAlt = true, .extended = true}), u"", {}},
    {"Caps Lock", key(0x3A), u"", {}},
};

TEST(Win32Keys, EachPressGivesTheCodesOfTheLinuxBuild) {
    for (const Press& press : presses) {
        // A new translator for each press, so that half a character left by one case cannot reach
        // the next.
        Win32KeyTranslator translator;
        EXPECT_EQ(translate(translator, press), press.codes) << press.name;
    }
}

// Every key of the three letter rows with left Alt but Enter (Alt+Enter is the window's own): the
// letters give 0 and their own scan code, the punctuation among them nothing.
TEST(Win32Keys, AltGivesThePcScanCodeOfEveryLetterAndOfNothingElse) {
    const std::vector<int> letters = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                                      33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
    // The range runs from Q to the slash key and takes in Ctrl (0x1D) and left Shift (0x2A) on the
    // way. Without Enter that is 37 keys: 26 letters and 11 that must give nothing.
    for (int scanCode = 0x10; scanCode <= 0x35; ++scanCode) {
        if (scanCode == 0x1C) {
            continue;
        }
        Win32KeyTranslator translator;
        // No characters are supplied, so whatever is queued comes from keyDown alone.
        const Press press{"", key(static_cast<std::uint8_t>(scanCode), leftAlt), u"", {}};
        const bool letter = std::find(letters.begin(), letters.end(), scanCode) != letters.end();
        // For example 0x1E, the A key, must give 0, 30, and 0x27, beside L, an empty queue.
        const std::vector<int> expected =
            letter ? std::vector<int>{0, scanCode} : std::vector<int>{};
        EXPECT_EQ(translate(translator, press), expected) << scanCode;
    }
}

// Both Enter keys have scan code 0x1C, the keypad's being the extended one. Ctrl turns the chord
// into repeatQuestion only beside left Alt; beside right Alt it is part of AltGr, and the chord
// stays fullscreen.
TEST(Win32Keys, AltWithEnterMakesTheWindowsOwnChords) {
    const struct {
        const char* name;
        Win32Key key;
        WindowChord chord;
    } cases[] = {
        {"Alt+Enter", key(0x1C, leftAlt), WindowChord::fullscreen},
        {"right Alt+keypad Enter", key(0x1C, {.rightAlt = true, .extended = true}),
         WindowChord::fullscreen},
        {"AltGr+Enter: its Ctrl is the system's", key(0x1C, altGr), WindowChord::fullscreen},
        {"Ctrl+Alt+Enter", key(0x1C, {.ctrl = true, .leftAlt = true}), WindowChord::repeatQuestion},
        {"Alt+Shift+Enter", key(0x1C, {.leftAlt = true, .shift = true}), WindowChord::toggleSpeech},
        {"Enter", key(0x1C), WindowChord::none},
        {"Ctrl+Shift+Enter", key(0x1C, {.ctrl = true, .shift = true}), WindowChord::none},
        {"Alt+A", key(0x1E, leftAlt), WindowChord::none},
        {"Ctrl+Alt+Backspace", key(0x0E, {.ctrl = true, .leftAlt = true}), WindowChord::none},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(windowChordOf(c.key), c.chord) << c.name;
    }
}

// The system's side of a key message: the virtual keys held down, Num Lock's toggle, and the
// scan code the system would give the virtual key.
struct Keyboard {
    std::vector<int> held;
    bool numLock = false;
    // In the form Windows uses, where a high byte of 0xE0 marks an extended key: 0xE04B is scan
    // code 0x4B, extended.
    std::uint32_t mappedScanCode = 0;
};
// Shared because the functions of fakeSystem capture nothing and can find the state only here.
Keyboard keyboard;

const Win32KeyboardState fakeSystem{
    [](int virtualKey) {
        const bool down = std::find(keyboard.held.begin(), keyboard.held.end(), virtualKey) !=
                          keyboard.held.end();
        // 0x90 is the virtual key of Num Lock, the one key whose toggle the fake reports.
        const bool toggled = virtualKey == 0x90 && keyboard.numLock;
        // Laid out as GetKeyState returns it: the top bit for held down, the lowest for toggled. A
        // held key thus comes out negative, and Num Lock switched on but not held comes out as 1.
        return static_cast<std::int16_t>((down ? 0x8000 : 0) | (toggled ? 1 : 0));
    },
    [](std::uint32_t) { return keyboard.mappedScanCode; },
};

// Comparing these texts makes a failure readable: A with left Alt is "scan 30 leftAlt".
std::string describe(const Win32Key& k) {
    return "scan " + std::to_string(k.scanCode) + (k.extended ? " extended" : "") +
           (k.ctrl ? " ctrl" : "") + (k.leftAlt ? " leftAlt" : "") +
           (k.rightAlt ? " rightAlt" : "") + (k.numLock ? " numLock" : "") +
           (k.repeat ? " repeat" : "");
}

TEST(Win32Keys, KeyMessagesGiveTheKeyAndTheModifiersAsTheyStand) {
    constexpr int vkControl = 0x11;
    constexpr int vkLeftAlt = 0xA4;
    constexpr int vkRightAlt = 0xA5;
    const struct {
        const char* name;
        // Bits 16 to 23 hold the scan code, bit 24 marks an extended key, bit 29 is set while Alt
        // is down and bit 30 when the key was down already. So 0x01470001 is 0x47 extended, and
        // 0x401E0001 is a repeat of 0x1E. Bit 29 cannot tell left Alt from right, so those rows
        // also list the Alt key held.
        std::int64_t lParam;
        Keyboard keyboard;
        Win32Key expected;
    } cases[] = {
        {"A", 0x001E0001, {{}, false, 0}, key(0x1E)},
        {"A held: its repeat", 0x401E0001, {{}, false, 0}, key(0x1E, {.repeat = true})},
        {"grey Home", 0x01470001, {{}, false, 0}, key(0x47, grey)},
        {"keypad 7 with Num Lock", 0x00470001, {{}, true, 0}, key(0x47, {.numLock = true})},
        {"Ctrl+A", 0x001E0001, {{vkControl}, false, 0}, key(0x1E, ctrl)},
        {"left Alt+A", 0x201E0001, {{vkLeftAlt}, false, 0}, key(0x1E, leftAlt)},
        {"AltGr+E", 0x20120001, {{vkControl, vkRightAlt}, false, 0}, key(0x12, altGr)},
        {"sent with the virtual key alone", 0x00000001, {{}, false, 0x1E}, key(0x1E)},
        {"sent alone, a grey key", 0x00000001, {{}, false, 0xE04B}, key(0x4B, grey)},
    };
    for (const auto& c : cases) {
        // Must come before the decoding, which asks the fake system about this state.
        keyboard = c.keyboard;
        // Each row passes the same virtual key, 0x41, so the expected scan code can come only from
        // lParam or, where that holds none, from mappedScanCode.
        EXPECT_EQ(describe(decodeKeyMessage(0x41, c.lParam, fakeSystem)), describe(c.expected))
            << c.name;
    }
    // Leaves no key held for a test that runs later.
    keyboard = {};
}

} // namespace
