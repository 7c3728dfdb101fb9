// The words a port shows beside the picture, for a player who cannot read the picture's own at
// the size it is shown (the page's band on a phone): the question waiting, short, and what has
// just happened. What a screen reader hears is said apart, in full (speech.h).
#pragma once

#include <string_view>

enum class Caption {
    // The question the program now waits on, in place of the one before; gone once the program
    // offers no keys (offered_keys.h), as it has been answered.
    question,
    // What the program is doing meanwhile, in the question's place: nothing to answer.
    wait,
    // What just happened, after the reports shown since the last clearCaptions().
    report,
    // A move refused, set apart, until the question after it is answered.
    refusal,
    // A line of a page of text to read (the rules), shown with the page's other lines in a box of
    // its own.
    text,
};

// Shows `line` (code page 437) as `kind`.
void caption(std::string_view line, Caption kind);
// Takes every caption away: a new screen, or a new turn's reports.
void clearCaptions();
