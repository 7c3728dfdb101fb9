#include "display/ports/text_console/posix_signals.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace {
volatile std::sig_atomic_t endStatus = 0;
volatile std::sig_atomic_t consoleChanged = 0;
termios ownSettings{};
termios readingSettings{};

void end(int) {
    if (consoleChanged != 0) {
        tcsetattr(STDIN_FILENO, TCSANOW, &ownSettings);
    }
    _exit(endStatus);
}

void handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    // The key's read goes on after a stop.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

// The console as the shell left it for the stop, then the stop itself, as SIGTSTP's own action
// would; once continued, ready for the next.
void stop(int) {
    const int saved = errno;
    tcsetattr(STDIN_FILENO, TCSANOW, &ownSettings);
    handle(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    handle(SIGTSTP, stop);
    errno = saved;
}

// Continued: the reading settings again, though only in the foreground, where the console is the
// program's (in the background the read stops the program until it is brought back).
void resume(int) {
    const int saved = errno;
    if (consoleChanged != 0 && tcgetpgrp(STDIN_FILENO) == getpgrp()) {
        tcsetattr(STDIN_FILENO, TCSANOW, &readingSettings);
    }
    errno = saved;
}
} // namespace

void endOnSignals(int status) {
    endStatus = status;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        handle(signal, end);
    }
}

void keepConsoleSettings(const termios* own, const termios* reading) {
    consoleChanged = 0;
    if (own != nullptr && reading != nullptr) {
        ownSettings = *own;
        readingSettings = *reading;
        consoleChanged = 1;
    }
    handle(SIGTSTP, consoleChanged != 0 ? stop : SIG_DFL);
    handle(SIGCONT, consoleChanged != 0 ? resume : SIG_DFL);
}
