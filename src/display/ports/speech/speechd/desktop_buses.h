// The desktop's D-Bus buses: the session's, which SDL (an input method's, the screen saver's) and
// the game's own screen-reader check use, and the system's, which SDL also connects to.
#pragma once

#include <string>

// The session bus's address; empty where there is none. libdbus's own lookup would launch a
// bus where none runs, and leave it running after the game.
std::string sessionBusAddress();

// Whether a client of the process's own logs in and registers on each bus within `deadlineMs`,
// the two tried at once; true for a session bus where there is none. SDL's own set-up on the
// buses waits for them without a limit, on the thread that opens the window.
struct BusesAnswer {
    bool session;
    bool system;
};
BusesAnswer busesAnswer(int deadlineMs);

// From now on every client of the process (SDL's, the game's own) finds no session bus, or no
// system bus, at once.
void skipSessionBus();
void skipSystemBus();
