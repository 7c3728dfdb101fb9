/*
 * Turns SDL key presses and typed text into PC keyboard codes, appended to a KeyQueue as one byte,
 * or as a 0 followed by a second byte. Presses go through keyDown, which queues codes for editing,
 * cursor and function keys and for letters with Ctrl or Alt, and nothing for the rest. Ordinary
 * characters arrive separately through text, as UTF-8, and leave as code page 437. The two share
 * dropLetterText_, so a press has to be handed over before the text it produces.
 */
#include "display/platform/sdl_keys.h"

#include <array>
#include <cstring>
#include <iconv.h>
#include <optional>

namespace {

// The PC scan codes of the letter keys, A to Z.
constexpr std::array<std::uint8_t, 26> letterScanCodes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,
};

// The second byte for a key that queues a 0 first. F1 to F10 run on from 59, so F3 gives 61; F11
// and F12 lie outside that run.
std::optional<std::uint8_t> extendedCode(SDL_Keycode sym, bool numLock) {
    if (sym >= SDLK_F1 && sym <= SDLK_F10) {
        return static_cast<std::uint8_t>(59 + (sym - SDLK_F1));
    }
    switch (sym) {
    case SDLK_F11:
        return 133;
    case SDLK_F12:
        return 134;
    case SDLK_HOME:
        return 71;
    case SDLK_UP:
        return 72;
    case SDLK_PAGEUP:
        return 73;
    case SDLK_LEFT:
        return 75;
    case SDLK_RIGHT:
        return 77;
    case SDLK_END:
        return 79;
    case SDLK_DOWN:
        return 80;
    case SDLK_PAGEDOWN:
        return 81;
    case SDLK_INSERT:
        return 82;
    case SDLK_DELETE:
        return 83;
    default:
        break;
    }
    // Without Num Lock the keypad is a second set of cursor keys; with it, it types digits.
    if (numLock) {
        return std::nullopt;
    }
    // The same codes as the cursor keys above, so a reader of the queue cannot tell the two sets
    // apart.
    switch (sym) {
    case SDLK_KP_7:
        return 71;
    case SDLK_KP_8:
        return 72;
    case SDLK_KP_9:
        return 73;
    case SDLK_KP_4:
        return 75;
    case SDLK_KP_6:
        return 77;
    case SDLK_KP_1:
        return 79;
    case SDLK_KP_2:
        return 80;
    case SDLK_KP_3:
        return 81;
    case SDLK_KP_0:
        return 82;
    case SDLK_KP_PERIOD:
        return 83;
    default:
        return std::nullopt;
    }
}

std::optional<std::uint8_t> plainCode(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 13;
    case SDLK_ESCAPE:
        return 27;
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_TAB:
        return 9;
    default:
        return std::nullopt;
    }
}

// SDL's letter keycodes are consecutive, so subtracting SDLK_a from one that passes gives 0 to 25,
// a valid index into letterScanCodes.
bool isLetter(SDL_Keycode sym) {
    return sym >= SDLK_a && sym <= SDLK_z;
}

// glibc's converter, opened once and kept for the whole run.
class Cp437Converter {
  public:
    Cp437Converter() : cd_(iconv_open("CP437", "UTF-8")) {}
    ~Cp437Converter() {
        if (cd_ != invalid()) {
            iconv_close(cd_);
        }
    }
    // A copy would close the same descriptor a second time.
    Cp437Converter(const Cp437Converter&) = delete;
    Cp437Converter& operator=(const Cp437Converter&) = delete;

    // One UTF-8 encoded character; nothing when code page 437 has no such character.
    std::optional<std::uint8_t> convert(const char* utf8, std::size_t length) {
        // Without a converter every character is dropped, plain ASCII too; the codes from keyDown
        // do not depend on it.
        if (cd_ == invalid()) {
            return std::nullopt;
        }
        std::array<char, 8> in{};
        std::memcpy(in.data(), utf8, length);
        char* inPtr = in.data();
        std::size_t inLeft = length;
        char out = 0;
        char* outPtr = &out;
        std::size_t outLeft = 1;
        // Puts the descriptor back in its initial state, so a conversion that failed leaves
        // nothing behind for this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        // There is room for exactly one byte, and it must have been written: "é", the bytes C3 A9,
        // becomes 130.
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
            outLeft != 0) {
            return std::nullopt;
        }
        return static_cast<std::uint8_t>(out);
    }

  private:
    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }
    iconv_t cd_;
};

// The length of the UTF-8 sequence that `lead` starts; 0 for a byte that cannot start one.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // C0 and C1 could only begin overlong forms of ASCII, and 80 to BF are continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

} // namespace

// Ctrl is tested before Alt, so Ctrl+Alt+A queues 1, not 0 and 30.
void KeyTranslator::keyDown(const SDL_Keysym& key, KeyQueue& keys) {
    // An Alt press that brought no text must not swallow a letter typed later.
    dropLetterText_ = false;
    const bool ctrl = (key.mod & KMOD_CTRL) != 0;
    // Left Alt only: on many layouts the right one is AltGr, which types characters of its own.
    const bool alt = (key.mod & KMOD_LALT) != 0;
    if (auto code = plainCode(key.sym)) {
        keys.push_back(*code);
    } else if (auto extended = extendedCode(key.sym, (key.mod & KMOD_NUM) != 0)) {
        keys.push_back(0);
        keys.push_back(*extended);
    } else if (isLetter(key.sym) && ctrl) {
        keys.push_back(static_cast<std::uint8_t>(key.sym - SDLK_a + 1));
    } else if (isLetter(key.sym) && alt) {
        keys.push_back(0);
        keys.push_back(letterScanCodes[key.sym - SDLK_a]);
        // The system still types the letter itself; that text belongs to this key.
        dropLetterText_ = true;
        droppedLetter_ = static_cast<char>(key.sym);
    }
}

void KeyTranslator::text(const char* utf8, KeyQueue& keys) {
    if (dropLetterText_) {
        dropLetterText_ = false;
        // Setting bit 0x20 folds capitals, so with Shift or Caps Lock "A" still matches the stored
        // "a".
        if (std::strlen(utf8) == 1 && (utf8[0] | 0x20) == droppedLetter_) {
            return;
        }
    }
    static Cp437Converter converter;
    for (const char* p = utf8; *p != '\0';) {
        const auto lead = static_cast<unsigned char>(*p);
        std::size_t length = sequenceLength(lead);
        // Malformed or cut-off text ends the loop here, before p could step past the terminator;
        // codes already queued stay.
        if (length == 0 || std::strlen(p) < length) {
            return;
        }
        // Control characters are skipped, since keyDown has already queued Enter, Tab and the
        // like.
        if (lead >= 0x20 && lead != 0x7F) {
            if (auto code = converter.convert(p, length)) {
                keys.push_back(*code);
            }
        }
        p += length;
    }
}

// Either Alt counts here. keyDown would queue 13 for the same press, so this has to be asked first
// to keep it out of the queue.
bool togglesFullscreen(const SDL_Keysym& key) {
    return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0;
}
