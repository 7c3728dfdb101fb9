#include "display/bgi/backend.h"

#include "display/platform/posix_signals.h"

#include <termios.h>
#include <unistd.h>

#include <csignal>

// The terminal the program was started from is the console already. Without graphics the
// program can only print its error and end with status 1, whatever ends it; a console that is a
// closed pipe must not kill it either.
void openTextConsole() {
    endOnSignals(1);
    std::signal(SIGPIPE, SIG_IGN);
}

// Graphics take over the signals themselves.
void closeTextConsole() {}

// Raw, one key, no echo. At the end of input it returns at once, so a program without a
// terminal never hangs here.
int textConsoleKey() {
    termios saved{};
    const bool terminal = isatty(STDIN_FILENO) != 0 && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        restoreConsoleOnSignal(&saved);
        termios raw = saved;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    unsigned char c = 0;
    const ssize_t got = read(STDIN_FILENO, &c, 1);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        restoreConsoleOnSignal(nullptr);
    }
    return got == 1 ? c : 0;
}
