#include "display/ports/common/speech_switch.h"

#include <gtest/gtest.h>

#include <string>

// Each case: what happens, in order ('y'/'n': the platform says a screen reader runs or not;
// 't': the chord), and then whether speech is on and whether it is known to be off.
TEST(SpeechSwitch, TheScreenReaderUntilTheChordDecides) {
    struct Caso {
        std::string events;
        bool on;
        bool off;
    };
    for (const Caso& c : {
             Caso{"", false, false},    // no answer yet: sentences wait
             Caso{"y", true, false},    // the screen reader runs
             Caso{"n", false, true},    // it does not
             Caso{"yt", false, true},   // the player silences the screen reader's speech
             Caso{"nt", true, false},   // the player asks for speech
             Caso{"ntt", false, true},  // and silences it again
             Caso{"t", true, false},    // before the platform answered
             Caso{"tn", true, false},   // the platform's later answer changes nothing
             Caso{"yty", false, true},  // nor does the screen reader said again
             Caso{"ytty", true, false}, // the chord twice: on, the player's choice
             Caso{"yn", false, true},   // a screen reader that stopped
         }) {
        SpeechSwitch speech;
        for (const char e : c.events) {
            if (e == 't') {
                const bool was = speech.on();
                EXPECT_EQ(speech.toggle(), !was) << c.events;
            } else {
                speech.screenReaderRuns(e == 'y');
            }
        }
        EXPECT_EQ(speech.on(), c.on) << c.events;
        EXPECT_EQ(speech.off(), c.off) << c.events;
    }
}
