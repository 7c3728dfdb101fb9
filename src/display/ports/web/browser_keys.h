// How the browser's keyboard events become the key codes getch() returns, as on a PC keyboard.
#pragma once

#include "display/bgi/backend.h"

#include <cstdint>
#include <string_view>

// The USB HID usage of the key that KeyboardEvent.code names; 0 for a name it does not know.
std::uint16_t usageOfCode(std::string_view code);

// One keydown event, as the page hands it over.
struct BrowserKey {
    // KeyboardEvent.code: the key's place on the keyboard.
    std::string_view code;
    // KeyboardEvent.key: the character typed, or the key's name.
    std::string_view key;
    bool ctrl = false;
    // Left Alt: right Alt is AltGr on many layouts, and types characters.
    bool leftAlt = false;
    // AltGr held; Windows browsers report it with Ctrl and Alt as well.
    bool altGraph = false;
    // Alt held, left or right.
    bool alt = false;
    bool shift = false;
};

// The page's own chord of the press (keymap.h), or none.
WindowChord windowChordOf(const BrowserKey& key);

// The codes the desktop gives for the same press: the key table for what types no character
// (Alt+letter and Ctrl+letter by the key's place), the character through code page 437
// otherwise. Keys that type nothing and are not in the table give nothing.
void translateBrowserKey(const BrowserKey& key, KeyQueue& keys);
