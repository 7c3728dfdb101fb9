/*
 * Turns a key, named by its USB HID usage, into the bytes a BIOS keyboard read would give, or into
 * a chord meant for the window itself. Two lookup helpers return nothing for a key they don't
 * know, so pressKey can try them in turn before it looks at letters with Ctrl or Alt. Codes go to
 * the end of the caller's queue; windowChord touches no queue, and nothing here keeps state
 * between calls.
 */
#include "display/ports/common/keymap.h"

#include <optional>

// Indexed by usage minus hid::a, so Q, the 17th letter, is at index 16 and has code 16. hidUsage
// also searches it backwards, from code to letter, so the codes must stay distinct.
const std::array<std::uint8_t, 26> letterScanCodes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,
};

namespace {

std::optional<std::uint8_t> plainCode(std::uint16_t usage) {
    switch (usage) {
    case hid::enter:
    case hid::keypadEnter:
        return 13;
    case hid::escape:
        return 27;
    case hid::backspace:
        return 8;
    case hid::tab:
        return 9;
    default:
        return std::nullopt;
    }
}

std::optional<std::uint8_t> extendedCode(std::uint16_t usage, bool numLock) {
    if (usage >= hid::f1 && usage <= hid::f10) {
        return static_cast<std::uint8_t>(59 + (usage - hid::f1));
    }
    switch (usage) {
    case hid::f11:
        return 133;
    case hid::f12:
        return 134;
    case hid::home:
        return 71;
    case hid::up:
        return 72;
    case hid::pageUp:
        return 73;
    case hid::left:
        return 75;
    case hid::right:
        return 77;
    case hid::end:
        return 79;
    case hid::down:
        return 80;
    case hid::pageDown:
        return 81;
    case hid::insert:
        return 82;
    case hid::del:
        return 83;
    default:
        break;
    }
    // Without Num Lock the keypad is a second set of cursor keys; with it, it types digits.
    if (numLock || usage < hid::keypad1 || usage > hid::keypadPeriod) {
        return std::nullopt;
    }
    // Keypad 1-9, 0 and the period, in usage order.
    constexpr std::array<std::uint8_t, 11> keypad = {79, 80, 81, 75, 76, 77, 71, 72, 73, 82, 83};
    // The range check above keeps the index within 0 to 10. Keypad 7 is usage 95: 95 - 89 = 6,
    // which gives 71, the same code as Home.
    const std::uint8_t code = keypad[usage - hid::keypad1];
    // Keypad 5 has no cursor meaning.
    if (code == 76) {
        return std::nullopt;
    }
    return code;
}

} // namespace

KeyPress pressKey(std::uint16_t usage, KeyModifiers modifiers, KeyQueue& keys) {
    const bool letter = usage >= hid::a && usage <= hid::z;
    // The order decides between overlapping cases: Ctrl+Enter still gives 13, and a letter with
    // both Ctrl and Alt gives its control code. Ctrl+C is 6 - 4 + 1 = 3.
    if (auto code = plainCode(usage)) {
        keys.push_back(*code);
    } else if (auto extended = extendedCode(usage, modifiers.numLock)) {
        // The zero must come first: it tells the reader of the queue that a scan code follows, not
        // a character.
        keys.push_back(0);
        keys.push_back(*extended);
    } else if (letter && modifiers.ctrl) {
        keys.push_back(static_cast<std::uint8_t>(usage - hid::a + 1));
    } else if (letter && modifiers.leftAlt) {
        keys.push_back(0);
        keys.push_back(letterScanCodes[usage - hid::a]);
        return KeyPress::altLetter;
    } else {
        return KeyPress::none;
    }
    return KeyPress::queued;
}

WindowChord windowChord(std::uint16_t usage, ChordModifiers held) {
    if ((usage != hid::enter && usage != hid::keypadEnter) || !held.alt) {
        return WindowChord::none;
    }
    // Ctrl is tested before Shift, so Alt+Ctrl+Shift+Enter repeats the question.
    if (held.ctrl) {
        return WindowChord::repeatQuestion;
    }
    return held.shift ? WindowChord::toggleSpeech : WindowChord::fullscreen;
}
