/*
 * Turns SDL key presses into key codes and text into characters, with a flag carried from
 * keyDown() to text() so that Alt+letter does not also type its letter.
 */
#include "display/ports/sdl/sdl_keys.h"

#include "display/ports/common/cp437.h"
#include "display/ports/common/keymap.h"

#include <cstring>

// SDL's scancodes are the keys' USB HID usages.
void SdlKeyTranslator::keyDown(const SDL_Keysym& key, KeyQueue& keys) {
    const KeyModifiers modifiers{(key.mod & KMOD_CTRL) != 0, (key.mod & KMOD_LALT) != 0,
                                 (key.mod & KMOD_NUM) != 0};
    // Set anew by each press, so a letter whose text never came is not held against a later key.
    dropLetterText_ =
        pressKey(static_cast<std::uint16_t>(key.scancode), modifiers, keys) == KeyPress::altLetter;
    if (dropLetterText_) {
        // The system still types the letter itself; that text belongs to this key.
        droppedLetter_ = static_cast<char>('a' + (key.scancode - SDL_SCANCODE_A));
    }
}

void SdlKeyTranslator::text(const char* utf8, KeyQueue& keys) {
    if (dropLetterText_) {
        dropLetterText_ = false;
        // Setting bit 0x20 lowers a capital, so 'X' (0x58) matches 'x' (0x78); other text is typed
        // as usual.
        if (std::strlen(utf8) == 1 && (utf8[0] | 0x20) == droppedLetter_) {
            return;
        }
    }
    typeText(utf8, keys);
}

WindowChord windowChordOf(const SDL_Keysym& key) {
    return windowChord(
        static_cast<std::uint16_t>(key.scancode),
        {(key.mod & KMOD_ALT) != 0, (key.mod & KMOD_CTRL) != 0, (key.mod & KMOD_SHIFT) != 0});
}
