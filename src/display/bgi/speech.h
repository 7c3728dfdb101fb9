// What the program says in words beside what it draws, for a player who listens (speech) or reads
// with a screen reader: each port hands the sentences to the platform's speech or to the page,
// and the headless port keeps them for the tests.
#pragma once

#include <string_view>

enum class Speech {
    // A question the program now waits on, with what the player needs to answer it: it cuts
    // short whatever is still being said, and the repeat chord says it again.
    question,
    // What just happened: it waits its turn after what is being said, and only a question
    // cuts it short.
    report,
    // A character just typed, said back as a report is: the page leaves it to the screen
    // reader's own key echo.
    echo,
};

// Says `sentence` (code page 437, like every text of the program) through the current backend,
// which gets it in UTF-8; never waits. A report reaches the backend as the program next waits, or
// opens the question said before then; the last question is kept for the repeat chord, and the
// questions and reports for the review keys that step through them (review.h). A question ends
// the review keys offered with the one before it.
void say(std::string_view sentence, Speech kind);

// What the speech chord says where the port has speech of its own to turn: `on` and the question
// waiting once it is on, `off` as it goes off.
void speechChordWords(std::string_view on, std::string_view off);
