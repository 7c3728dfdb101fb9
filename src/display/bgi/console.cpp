#include "display/bgi/console.h"

#include "display/bgi/layer.h"
#include "display/bgi/signals.h"

#include <termios.h>
#include <unistd.h>

namespace {
// Without graphics the key comes from the text console: raw, one key, no echo. At the end of
// input it returns at once, so a program without a terminal never hangs here.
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

void presentIfChanged(LayerState& s) {
    if (s.dirty) {
        s.backend->present(s.frame);
        s.dirty = false;
    }
}
} // namespace

int getch() {
    LayerState& s = layer();
    if (!s.open) {
        return consoleKey();
    }
    presentIfChanged(s);
    while (s.keys.empty()) {
        s.backend->wait(Backend::forever, s.keys);
    }
    const int code = s.keys.front();
    s.keys.pop_front();
    return code;
}

void delay(unsigned ms) {
    LayerState& s = layer();
    if (!s.open) {
        usleep(ms * 1000u);
        return;
    }
    const std::uint64_t deadline = s.backend->now() + ms;
    presentIfChanged(s);
    while (s.backend->now() < deadline) {
        s.backend->wait(deadline, s.keys);
    }
}
