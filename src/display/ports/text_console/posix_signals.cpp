#include "display/ports/text_console/posix_signals.h"

#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace {
volatile std::sig_atomic_t endStatus = 0;
volatile std::sig_atomic_t consoleChanged = 0;
termios consoleSettings{};

void end(int) {
    if (consoleChanged != 0) {
        tcsetattr(STDIN_FILENO, TCSANOW, &consoleSettings);
    }
    _exit(endStatus);
}
} // namespace

void endOnSignals(int status) {
    endStatus = status;
    struct sigaction action {};
    action.sa_handler = end;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        sigaction(signal, &action, nullptr);
    }
}

void restoreConsoleOnSignal(const termios* settings) {
    consoleChanged = 0;
    if (settings != nullptr) {
        consoleSettings = *settings;
        consoleChanged = 1;
    }
}
