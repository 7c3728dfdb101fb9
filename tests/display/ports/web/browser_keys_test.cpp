/*
 * Plays the shared table of presses through the browser port's translation and expects the same
 * codes as the SDL test does. A press goes to windowChordOf first, and reaches translateBrowserKey
 * only when it is no chord of the window. The names of keys are checked against their HID usages
 * apart, as the SDL test also builds its scancodes from them.
 */
#include "display/ports/web/browser_keys.h"

#include "support/key_presses.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A press of the shared table as the page hands it over. AltGr comes as Windows browsers report
// it, with Ctrl and Alt held too; right Alt is told from left by the page, which saw it go down.
std::vector<int> translate(const KeyPressCase& c) {
    // "altgr" sets Ctrl, Alt, its own flag and this one, while "ralt" sets this one alone.
    const bool anyAlt = c.holds("alt") || c.holds("ralt") || c.holds("altgr");
    const BrowserKey key{*c.code,
                         *c.key,
                         c.holds("ctrl") || c.holds("rctrl") || c.holds("altgr"),
                         c.holds("alt") || c.holds("altgr"),
                         c.holds("altgr"),
                         anyAlt,
                         c.holds("shift")};
    KeyQueue keys;
    // A chord leaves the queue empty, so its case in the table must list no codes.
    if (windowChordOf(key) == WindowChord::none) {
        translateBrowserKey(key, keys);
    }
    return {keys.begin(), keys.end()};
}

TEST(BrowserKeys, EachPressGivesTheDesktopsCodes) {
    int tested = 0;
    for (const KeyPressCase& c : keyPresses()) {
        if (c.web) {
            // This must stop the test, as translate() reads both optionals unchecked.
            ASSERT_TRUE(c.code && c.key) << c.name;
            EXPECT_NE(usageOfCode(*c.code), 0) << c.name;
            EXPECT_EQ(translate(c), c.codes) << c.name;
            ++tested;
        }
    }
    EXPECT_GE(tested, 50) << "the table of presses was not read whole";
}

// Names match by exact case, and 0 stands for an unknown one. Digit0 comes after Digit9, hence 39
// and not 29.
TEST(BrowserKeys, CodeNamesFollowTheHidUsages) {
    for (auto [code, usage] : {std::pair{"KeyA", 4},
                               {"KeyZ", 29},
                               {"Digit1", 30},
                               {"Digit0", 39},
                               {"Enter", 40},
                               {"F1", 58},
                               {"F12", 69},
                               {"ArrowUp", 82},
                               {"NumpadEnter", 88},
                               {"NumpadDecimal", 99},
                               {"ContextMenu", 101},
                               {"ControlLeft", 224},
                               {"AltRight", 230},
                               {"MetaRight", 231},
                               {"Fn", 0},
                               {"", 0},
                               {"keya", 0}}) {
        EXPECT_EQ(usageOfCode(code), usage) << code;
    }
}

} // namespace
