// How Windows' keyboard messages become the key codes getch() returns, as on a PC keyboard. Kept
// apart from the window so that it builds, and is tested, on every platform.
#pragma once

#include "display/bgi/backend.h"

#include <cstdint>

// What WM_KEYDOWN and WM_SYSKEYDOWN tell of a key, from lParam and the key states.
struct Win32Key {
    // The PC (set 1) scan code, lParam bits 16-23.
    std::uint8_t scanCode = 0;
    // lParam bit 24: the grey cursor keys, right Ctrl and Alt, keypad Enter.
    bool extended = false;
    bool ctrl = false;
    bool leftAlt = false;
    bool rightAlt = false;
    bool numLock = false;
    // lParam bit 30: the key was down already, and this press is its repeat.
    bool repeat = false;
    bool shift = false;
};

// What the decoding asks of the system: GetKeyState, and MapVirtualKeyW with MAPVK_VK_TO_VSC_EX.
struct Win32KeyboardState {
    std::int16_t (*keyState)(int virtualKey);
    std::uint32_t (*scanCodeOf)(std::uint32_t virtualKey);
};

// The key of a WM_KEYDOWN or WM_SYSKEYDOWN message, the modifiers as they stand.
Win32Key decodeKeyMessage(std::uint64_t wParam, std::int64_t lParam,
                          const Win32KeyboardState& system);

// The USB HID usage of the key with that scan code, 0 for keys the physical-key table lacks.
std::uint16_t hidUsage(std::uint8_t scanCode, bool extended);

// Characters come from WM_CHAR, so the keyboard layout (shift, AltGr, dead keys) is the system's;
// key presses give only what types no character. One per window, since a character may come in
// two halves.
class Win32KeyTranslator {
  public:
    // Enter 13, Esc 27, Backspace 8, Tab 9, Ctrl+letter 1-26; function, cursor and editing keys
    // and left Alt+letter as 0 and the PC scan code. Right Alt is AltGr, which Windows reports
    // with a left Ctrl of its own: its characters are left to WM_CHAR. True when the press gave
    // codes: the character the system makes of it too (Alt+letter's letter, Enter's carriage
    // return) belongs to it, and is no key of its own.
    bool keyDown(const Win32Key& key, KeyQueue& keys);
    // One UTF-16 unit of a WM_CHAR or WM_SYSCHAR: its character's code page 437 code, once
    // complete. Control characters and characters that code page lacks give nothing.
    void character(char16_t unit, KeyQueue& keys);

  private:
    char16_t highSurrogate_ = 0;
};

// The window's own chord of the press (keymap.h), or none.
WindowChord windowChordOf(const Win32Key& key);
