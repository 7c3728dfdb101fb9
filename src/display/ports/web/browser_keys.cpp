#include "display/ports/web/browser_keys.h"

#include "display/ports/common/cp437.h"
#include "display/ports/common/keymap.h"

#include <array>
#include <optional>

namespace {

// clang-format off
// KeyboardEvent.code names in HID usage order, from usage 4 (A) to 101 (the menu key).
constexpr std::array<std::string_view, 98> keyboardPage = {
    "KeyA", "KeyB", "KeyC", "KeyD", "KeyE", "KeyF",
    "KeyG", "KeyH", "KeyI", "KeyJ", "KeyK", "KeyL",
    "KeyM", "KeyN", "KeyO", "KeyP", "KeyQ", "KeyR",
    "KeyS", "KeyT", "KeyU", "KeyV", "KeyW", "KeyX",
    "KeyY", "KeyZ", "Digit1", "Digit2", "Digit3", "Digit4",
    "Digit5", "Digit6", "Digit7", "Digit8", "Digit9", "Digit0",
    "Enter", "Escape", "Backspace", "Tab", "Space", "Minus",
    "Equal", "BracketLeft", "BracketRight", "Backslash", "IntlHash", "Semicolon",
    "Quote", "Backquote", "Comma", "Period", "Slash", "CapsLock",
    "F1", "F2", "F3", "F4", "F5", "F6",
    "F7", "F8", "F9", "F10", "F11", "F12",
    "PrintScreen", "ScrollLock", "Pause", "Insert", "Home", "PageUp",
    "Delete", "End", "PageDown", "ArrowRight", "ArrowLeft", "ArrowDown",
    "ArrowUp", "NumLock", "NumpadDivide", "NumpadMultiply", "NumpadSubtract", "NumpadAdd",
    "NumpadEnter", "Numpad1", "Numpad2", "Numpad3", "Numpad4", "Numpad5",
    "Numpad6", "Numpad7", "Numpad8", "Numpad9", "Numpad0", "NumpadDecimal",
    "IntlBackslash", "ContextMenu",
};
constexpr std::uint16_t keyboardPageFirst = 4;

// The modifier keys, usages 224 to 231.
constexpr std::array<std::string_view, 8> modifierKeys = {
    "ControlLeft", "ShiftLeft", "AltLeft", "MetaLeft",
    "ControlRight", "ShiftRight", "AltRight", "MetaRight",
};
constexpr std::uint16_t modifierFirst = 224;
// clang-format on

std::uint16_t indexIn(const auto& names, std::string_view code, std::uint16_t first) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == code) {
            return static_cast<std::uint16_t>(first + i);
        }
    }
    return 0;
}

} // namespace

std::uint16_t usageOfCode(std::string_view code) {
    if (const std::uint16_t usage = indexIn(keyboardPage, code, keyboardPageFirst)) {
        return usage;
    }
    return indexIn(modifierKeys, code, modifierFirst);
}

WindowChord windowChordOf(const BrowserKey& key) {
    return windowChord(usageOfCode(key.code), {key.alt, key.ctrl && !key.altGraph, key.shift});
}

void translateBrowserKey(const BrowserKey& key, KeyQueue& keys) {
    // KeyboardEvent.key is one character for a key that types one, and a name otherwise.
    const std::optional<char32_t> character = oneCharacter(key.key);
    // The browser tells Num Lock by what the keypad key types: a digit, or its cursor name.
    const KeyModifiers modifiers{key.ctrl && !key.altGraph, key.leftAlt && !key.altGraph,
                                 character.has_value()};
    if (pressKey(usageOfCode(key.code), modifiers, keys) == KeyPress::none && character) {
        typeCharacter(*character, keys);
    }
}
