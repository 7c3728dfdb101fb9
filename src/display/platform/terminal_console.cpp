#include "display/bgi/backend.h"
#include "display/bgi/signals.h"

#include <termios.h>
#include <unistd.h>

// Raw, one key, no echo. At the end of input it returns at once, so a program without a
// terminal never hangs here.
int consoleKey() {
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
