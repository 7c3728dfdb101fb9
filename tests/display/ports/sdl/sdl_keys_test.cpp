/*
 * Feeds made-up SDL key presses to SdlKeyTranslator and compares the codes left in a KeyQueue with
 * those expected. Most presses come from the table that the browser port's test reads too, put
 * into SDL's form by sdlPress; the rest are built by hand. The translator is handed to translate()
 * from outside, so a test can either start afresh for a press or carry the state of one press into
 * the next. Window chords are checked apart, by windowChordOf on the bare key.
 */
#include "display/ports/sdl/sdl_keys.h"

#include "display/ports/web/browser_keys.h"
#include "support/key_presses.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Keys by their place on the keyboard; the accented letters by their places on an Italian one.
SDL_Keysym keysym(SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    // Only the place and the modifiers are filled in; the rest, the layout's own key symbol among
    // them, stays zero.
    SDL_Keysym key{};
    key.scancode = scancode;
    key.mod = mod;
    return key;
}

// One key press as the X server reports it: a key-down event, then the text it typed, if any.
struct Press {
    const char* name;
    // Empty when text arrives with no key press of its own.
    std::optional<SDL_Keysym> down;
    std::optional<std::string> text;
    std::vector<int> codes;
};

std::vector<int> translate(SdlKeyTranslator& translator, const Press& press) {
    KeyQueue keys;
    // The key goes in before its text, as the translator may have to drop the text that follows:
    // Alt+A with text "a" must leave 0, 30 and no 97.
    if (press.down) {
        translator.keyDown(*press.down, keys);
    }
    if (press.text) {
        translator.text(press.text->c_str(), keys);
    }
    return {keys.begin(), keys.end()};
}

SDL_Keymod sdlModifier(const std::string& name) {
    if (name == "shift") {
        return KMOD_LSHIFT;
    }
    if (name == "ctrl") {
        return KMOD_LCTRL;
    }
    if (name == "rctrl") {
        return KMOD_RCTRL;
    }
    if (name == "alt") {
        return KMOD_LALT;
    }
    // Here AltGr is right Alt alone, with no Ctrl added, unlike the press the browser test builds.
    if (name == "ralt" || name == "altgr") {
        return KMOD_RALT;
    }
    if (name == "num") {
        return KMOD_NUM;
    }
    // A name misspelt in the table fails the test instead of being tried without its modifier.
    throw std::invalid_argument("unknown modifier " + name);
}

// A press of the shared table as the X server reports it to SDL: SDL's scancodes are the keys'
// USB HID usages.
Press sdlPress(const KeyPressCase& c) {
    Press press{c.name.c_str(), std::nullopt, c.text, c.codes};
    if (c.code) {
        // usageOfCode answers 0 for a name it does not know, which would otherwise pass as a
        // scancode.
        const std::uint16_t usage = usageOfCode(*c.code);
        if (usage == 0) {
            throw std::invalid_argument("unknown key " + *c.code);
        }
        Uint16 mod = KMOD_NONE;
        for (const std::string& m : c.modifiers) {
            mod |= sdlModifier(m);
        }
        press.down = keysym(static_cast<SDL_Scancode>(usage), mod);
    }
    return press;
}

TEST(SdlKeys, EachPressGivesItsCodesOnce) {
    int tested = 0;
    for (const KeyPressCase& c : keyPresses()) {
        if (c.sdl) {
            // A new translator for each case, so that nothing held back from one press can change
            // the next.
            SdlKeyTranslator translator;
            const Press press = sdlPress(c);
            EXPECT_EQ(translate(translator, press), press.codes) << press.name;
            ++tested;
        }
    }
    // Without this, an empty or cut-off table would pass, the loop having checked little or
    // nothing.
    EXPECT_GE(tested, 50) << "the table of presses was not read whole";
}

TEST(SdlKeys, AltLetterAlphabetGivesThePcScanCodes) {
    const std::string letters = "qwertyuiopasdfghjklzxcvbnm";
    // Paired with the letters by index, one run for each keyboard row: q is 16, a (index 10) is
    // 30, z (index 19) is 44.
    const std::vector<int> scanCodes = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                                        33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        SdlKeyTranslator translator;
        // SDL numbers its letter scancodes in alphabetical order, so q is 16 places after A.
        const auto key = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (letters[i] - 'a'));
        const Press press{"", keysym(key, KMOD_LALT), std::string(1, letters[i]), {}};
        EXPECT_EQ(translate(translator, press), (std::vector<int>{0, scanCodes[i]})) << letters[i];
    }
}

TEST(SdlKeys, OnlyTheAltPressOwnLetterTextIsDropped) {
    // One translator for all four presses, since what an Alt press leaves behind for the next one
    // is the point here.
    SdlKeyTranslator translator;
    EXPECT_EQ(translate(translator, {"Alt+A", keysym(SDL_SCANCODE_A, KMOD_LALT), "a", {}}),
              (std::vector<int>{0, 30}));
    EXPECT_EQ(translate(translator, {"then a", keysym(SDL_SCANCODE_A), "a", {}}),
              std::vector<int>{97});
    // No text follows this press, so the x below is not its letter and must still give 120.
    EXPECT_EQ(translate(translator, {"Alt+B", keysym(SDL_SCANCODE_B, KMOD_LALT), std::nullopt, {}}),
              (std::vector<int>{0, 48}));
    EXPECT_EQ(translate(translator, {"a later text", std::nullopt, "x", {}}),
              std::vector<int>{120});
}

TEST(SdlKeys, AltWithEnterMakesTheWindowsOwnChords) {
    const struct {
        const char* name;
        SDL_Keysym key;
        WindowChord chord;
    } cases[] = {
        {"Alt+Enter", keysym(SDL_SCANCODE_RETURN, KMOD_LALT), WindowChord::fullscreen},
        {"right Alt+keypad Enter", keysym(SDL_SCANCODE_KP_ENTER, KMOD_RALT),
         WindowChord::fullscreen},
        {"Ctrl+Alt+Enter", keysym(SDL_SCANCODE_RETURN, KMOD_LCTRL | KMOD_LALT),
         WindowChord::repeatQuestion},
        {"right Ctrl+Alt+keypad Enter", keysym(SDL_SCANCODE_KP_ENTER, KMOD_RCTRL | KMOD_LALT),
         WindowChord::repeatQuestion},
        {"Alt+Shift+Enter", keysym(SDL_SCANCODE_RETURN, KMOD_LALT | KMOD_RSHIFT),
         WindowChord::toggleSpeech},
        {"Enter", keysym(SDL_SCANCODE_RETURN), WindowChord::none},
        {"Ctrl+Shift+Enter", keysym(SDL_SCANCODE_RETURN, KMOD_LCTRL | KMOD_LSHIFT),
         WindowChord::none},
        {"Alt+A", keysym(SDL_SCANCODE_A, KMOD_LALT), WindowChord::none},
        {"Ctrl+Alt+Backspace", keysym(SDL_SCANCODE_BACKSPACE, KMOD_LCTRL | KMOD_LALT),
         WindowChord::none},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(windowChordOf(c.key), c.chord) << c.name;
    }
}

} // namespace
