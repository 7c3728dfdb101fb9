// How SIGINT, SIGTERM, SIGHUP (a closing terminal) and SIGQUIT end the program: at once, whatever
// it is doing, with the text console's settings put back.
#pragma once

#include <termios.h>

// From now on these signals end the program with `status`.
void endOnSignals(int status);
// The console settings to put back first; nullptr once they are back.
void restoreConsoleOnSignal(const termios* settings);
