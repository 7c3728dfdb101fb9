#include "display/bgi/backend.h"

#include "display/ports/text_console/posix_signals.h"

#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace {
// Standard output as it was while a copy of what is written goes to `written` as well; nullptr
// when standard output is a terminal.
std::FILE* console = nullptr;
std::string written;

ssize_t writeBoth(void*, const char* data, std::size_t size) {
    written.append(data, size);
    std::fwrite(data, 1, size, console);
    std::fflush(console);
    return static_cast<ssize_t>(size);
}

// Standard output back as it was; what was written since.
std::string releaseStdout() {
    std::fflush(stdout);
    std::fclose(stdout);
    stdout = console;
    console = nullptr;
    return std::move(written);
}
} // namespace

// The terminal the program was started from is the console already. Started from a desktop's
// menu there is none to show the message: what is written is kept as well, for a message box.
// Without graphics the program can only print its error and end with status 1, whatever ends
// it; a console that is a closed pipe must not kill it either.
void openTextConsole() {
    endOnSignals(1);
    std::signal(SIGPIPE, SIG_IGN);
    if (console != nullptr || isatty(STDOUT_FILENO) != 0) {
        return;
    }
    std::FILE* copying = fopencookie(nullptr, "w", {nullptr, writeBoth, nullptr, nullptr});
    if (copying == nullptr) {
        return;
    }
    // Each write passed on at once, as standard output would have flushed it.
    std::setvbuf(copying, nullptr, _IONBF, 0);
    std::fflush(stdout);
    console = stdout;
    stdout = copying;
    written.clear();
}

// Graphics take over the signals themselves.
void closeTextConsole() {
    if (console != nullptr) {
        releaseStdout();
    }
}

// Without a terminal on standard output, the text written since in a message box, whose button
// is the key; where no box can be shown either, a key can come only from a terminal on standard
// input. Otherwise one key, raw and without echo. At the end of input it returns at once, so a
// program without a terminal never hangs here.
int textConsoleKey() {
    if (console != nullptr) {
        const std::string text = releaseStdout();
        if (defaultBackend().showMessageBox(text.c_str())) {
            return '\r';
        }
        if (isatty(STDIN_FILENO) == 0) {
            return 0;
        }
    }
    termios saved{};
    const bool terminal = isatty(STDIN_FILENO) != 0 && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios raw = saved;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        keepConsoleSettings(&saved, &raw);
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    unsigned char c = 0;
    const ssize_t got = read(STDIN_FILENO, &c, 1);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        keepConsoleSettings(nullptr, nullptr);
    }
    return got == 1 ? c : 0;
}
