// How SIGINT, SIGTERM, SIGHUP (a closing terminal) and SIGQUIT end the program: at once, whatever
// it is doing, with the text console's settings put back; and how a stop (Ctrl+Z) and a
// continue (fg) leave the console while the program reads a key from it.
#pragma once

#include <termios.h>

// From now on these signals end the program with `status`.
void endOnSignals(int status);
// While the program reads a key from the console in the `reading` settings: the signals that end
// it put the console's `own` back first; a stop puts them back too, for the shell, and the
// program continued in the foreground sets `reading` again, as a shell may not. nullptr for both
// once `own` is back.
void keepConsoleSettings(const termios* own, const termios* reading);
