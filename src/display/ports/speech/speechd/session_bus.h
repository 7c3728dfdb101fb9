// The desktop's session bus, which SDL (an input method's, the screen saver's) and the game's own
// screen-reader check use.
#pragma once

#include <string>

// The session bus's address; empty where there is none. libdbus's own lookup would launch a
// bus where none runs, and leave it running after the game.
std::string sessionBusAddress();

// Whether a client of the process's own logs in and registers on the session bus within
// `deadlineMs`; true where there is none. SDL's own set-up on the bus waits for it without a
// limit, on the thread that opens the window.
bool sessionBusAnswers(int deadlineMs);

// From now on every client of the process (SDL's, the game's own) finds no session bus, at once.
void skipSessionBus();
