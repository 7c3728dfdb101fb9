/*
 * Turns Windows keyboard messages into key codes along two paths. For a key press,
 * decodeKeyMessage gathers scan code and modifiers into a Win32Key, hidUsage maps its place on the
 * keyboard to a HID usage, and keyDown or windowChordOf passes that on with the modifiers. Typed
 * text goes through character instead, which joins UTF-16 halves before typeCharacter sees them.
 * The only state kept between calls is the pending high half, so units must arrive in order.
 */
#include "display/ports/win32/win32_keys.h"

#include "display/ports/common/cp437.h"
#include "display/ports/common/keymap.h"

#include <algorithm>

namespace {

constexpr std::uint8_t enterScanCode = 0x1C;

// The keys other than letters that the physical-key table knows, by their set 1 scan codes.
std::uint16_t specialUsage(std::uint8_t scanCode, bool extended) {
    switch (scanCode) {
    case 0x01:
        return hid::escape;
    case 0x0E:
        return hid::backspace;
    case 0x0F:
        return hid::tab;
    case enterScanCode:
        // Both Enter keys send 0x1C; only the extended bit tells the keypad's from the main one.
        return extended ? hid::keypadEnter : hid::enter;
    case 0x57:
        return hid::f11;
    case 0x58:
        return hid::f12;
    default:
        break;
    }
    // F1 to F10 have consecutive scan codes, so the offset carries over: 0x3F gives hid::f1 + 4,
    // which is F5. F11 and F12 lie outside the run and have cases of their own above.
    if (scanCode >= 0x3B && scanCode <= 0x44) {
        return static_cast<std::uint16_t>(hid::f1 + (scanCode - 0x3B));
    }
    // The grey keys and the keypad share their scan codes, told apart by the extended bit.
    struct Pair {
        std::uint8_t scanCode;
        std::uint16_t grey;
        std::uint16_t keypad;
    };
    // HID numbers keypad 1 to 9 in a row, so keypad1 + 6 is keypad 7. Keypad 5 has no grey twin,
    // hence the 0 at 0x4C, the same answer as for an unknown key.
    constexpr Pair pairs[] = {
        {0x47, hid::home, hid::keypad1 + 6},
        {0x48, hid::up, hid::keypad1 + 7},
        {0x49, hid::pageUp, hid::keypad9},
        {0x4B, hid::left, hid::keypad1 + 3},
        {0x4C, 0, hid::keypad1 + 4},
        {0x4D, hid::right, hid::keypad1 + 5},
        {0x4F, hid::end, hid::keypad1},
        {0x50, hid::down, hid::keypad1 + 1},
        {0x51, hid::pageDown, hid::keypad1 + 2},
        {0x52, hid::insert, hid::keypad0},
        {0x53, hid::del, hid::keypadPeriod},
    };
    for (const Pair& p : pairs) {
        if (p.scanCode == scanCode) {
            return extended ? p.grey : p.keypad;
        }
    }
    return 0;
}

// The virtual keys of the modifiers read.
constexpr int vkShift = 0x10;
constexpr int vkControl = 0x11;
constexpr int vkNumLock = 0x90;
constexpr int vkLeftAlt = 0xA4;
constexpr int vkRightAlt = 0xA5;

} // namespace

std::uint16_t hidUsage(std::uint8_t scanCode, bool extended) {
    // Extended keys skip the letter table, since some of them share a letter's scan code. The
    // table's order matters: an entry's index is its distance from hid::a, so the third entry
    // gives hid::a + 2.
    if (!extended) {
        const auto* letter = std::find(letterScanCodes.begin(), letterScanCodes.end(), scanCode);
        if (letter != letterScanCodes.end()) {
            return static_cast<std::uint16_t>(hid::a + (letter - letterScanCodes.begin()));
        }
    }
    return specialUsage(scanCode, extended);
}

Win32Key decodeKeyMessage(std::uint64_t wParam, std::int64_t lParam,
                          const Win32KeyboardState& system) {
    Win32Key key;
    key.scanCode = static_cast<std::uint8_t>((lParam >> 16) & 0xFF);
    key.extended = ((lParam >> 24) & 1) != 0;
    key.repeat = ((lParam >> 30) & 1) != 0;
    if (key.scanCode == 0) {
        // Keys sent by another program may come with the virtual key alone.
        const std::uint32_t scan = system.scanCodeOf(static_cast<std::uint32_t>(wParam));
        key.scanCode = static_cast<std::uint8_t>(scan & 0xFF);
        // The high byte holds the prefix: 0xE04B becomes 0x4B with extended set, the left arrow,
        // while a plain 0x4B is keypad 4.
        key.extended = (scan & 0xFF00) == 0xE000;
    }
    // The top bit of a key state means held down, which makes the signed value negative. Num Lock
    // is read from the lowest bit instead, because its toggle counts and not whether it is held.
    const auto down = [&](int virtualKey) { return system.keyState(virtualKey) < 0; };
    key.ctrl = down(vkControl);
    key.leftAlt = down(vkLeftAlt);
    key.rightAlt = down(vkRightAlt);
    key.numLock = (system.keyState(vkNumLock) & 1) != 0;
    key.shift = down(vkShift);
    return key;
}

bool Win32KeyTranslator::keyDown(const Win32Key& key, KeyQueue& keys) {
    // While right Alt is down Ctrl counts as up, even one the player really holds, so AltGr with a
    // letter is not taken for Ctrl+letter.
    const KeyModifiers modifiers{key.ctrl && !key.rightAlt, key.leftAlt, key.numLock};
    return pressKey(hidUsage(key.scanCode, key.extended), modifiers, keys) != KeyPress::none;
}

void Win32KeyTranslator::character(char16_t unit, KeyQueue& keys) {
    char32_t c = unit;
    // A high half types nothing yet; a second one in a row replaces the first.
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        highSurrogate_ = unit;
        return;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        // A low half with no high half before it is dropped.
        if (highSurrogate_ == 0) {
            return;
        }
        // Each half carries ten bits: 0xD83D then 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        c = 0x10000 + ((static_cast<char32_t>(highSurrogate_) - 0xD800) << 10) + (unit - 0xDC00);
    }
    // Cleared after ordinary characters too, so a stale high half can't join a later low one.
    highSurrogate_ = 0;
    typeCharacter(c, keys);
}

WindowChord windowChordOf(const Win32Key& key) {
    // AltGr comes with a left Ctrl of the system's own.
    return windowChord(hidUsage(key.scanCode, key.extended),
                       {key.leftAlt || key.rightAlt, key.ctrl && !key.rightAlt, key.shift});
}
