// What a key press gives that is not a typed character, as a PC's BIOS reported it. Shared by
// every backend: each names its keys by their USB HID usage, the numbering SDL's scancodes and
// the browser's KeyboardEvent.code follow and Windows' scan codes map to.
#pragma once

#include "display/bgi/backend.h"

#include <array>
#include <cstdint>

namespace hid {
// The keyboard-page usages the table knows.
enum Usage : std::uint16_t {
    a = 4,
    z = 29,
    enter = 40,
    escape = 41,
    backspace = 42,
    tab = 43,
    f1 = 58,
    f10 = 67,
    f11 = 68,
    f12 = 69,
    insert = 73,
    home = 74,
    pageUp = 75,
    del = 76,
    end = 77,
    pageDown = 78,
    right = 79,
    left = 80,
    down = 81,
    up = 82,
    keypadEnter = 88,
    keypad1 = 89,
    keypad9 = 97,
    keypad0 = 98,
    keypadPeriod = 99,
};
} // namespace hid

// The PC scan codes of the letter keys, A to Z.
extern const std::array<std::uint8_t, 26> letterScanCodes;

struct KeyModifiers {
    bool ctrl = false;
    // Left Alt only: right Alt is AltGr on many layouts, and types characters.
    bool leftAlt = false;
    bool numLock = false;
};

enum class KeyPress {
    // Nothing here: the key types a character, or nothing at all.
    none,
    // Its codes were queued.
    queued,
    // Alt+letter was queued; a character the system may still type for it belongs to it.
    altLetter,
};

// Enter 13, Esc 27, Backspace 8, Tab 9, Ctrl+letter 1-26; function, cursor and editing keys
// (and the keypad's without Num Lock) and Alt+letter as 0 and the PC scan code.
KeyPress pressKey(std::uint16_t usage, KeyModifiers modifiers, KeyQueue& keys);

struct ChordModifiers {
    // Either Alt, as the platform reports it.
    bool alt = false;
    // A Ctrl that is not part of AltGr.
    bool ctrl = false;
    bool shift = false;
};

// The window's own chords on every platform, never handed to the program: Enter (either Enter)
// with Alt toggles fullscreen, and with Ctrl as well repeats the question, with Shift as well
// turns speech on and off. Each press of Alt with Enter gave the program nothing before the
// two were told apart, so no key of the program's changes.
WindowChord windowChord(std::uint16_t usage, ChordModifiers held);
