#include "display/ports/speech/speechd/session_bus.h"

#include <dbus/dbus.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>

namespace {

// A client of the bus's, logged in and registered: in a child process, which a bus that does not
// answer holds only until the deadline, and whose end where libdbus gives up on the machine
// (an abort) is only its own.
bool answers(const std::string& address, int deadlineMs) {
    int ended[2];
    if (pipe2(ended, O_CLOEXEC) != 0) {
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(ended[0]);
        close(ended[1]);
        return false;
    }
    if (child == 0) {
        close(ended[0]);
        DBusError error;
        dbus_error_init(&error);
        DBusConnection* bus = dbus_connection_open_private(address.c_str(), &error);
        _exit(bus != nullptr && dbus_bus_register(bus, &error) ? 0 : 1);
    }
    close(ended[1]);
    // The pipe's other end closes with the child.
    pollfd watch{ended[0], POLLIN, 0};
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    int ready = 0;
    do {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              giveUp - std::chrono::steady_clock::now())
                              .count();
        ready = poll(&watch, 1, static_cast<int>(std::max<decltype(left)>(left, 0)));
    } while (ready < 0 && errno == EINTR);
    close(ended[0]);
    if (ready != 1) {
        kill(child, SIGKILL);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return ready == 1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

std::string sessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        return address;
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        return std::string("unix:path=") + runtime + "/bus";
    }
    return {};
}

bool sessionBusAnswers(int deadlineMs) {
    const std::string address = sessionBusAddress();
    return address.empty() || answers(address, deadlineMs);
}

void skipSessionBus() {
    // An address of no kind libdbus knows, which it refuses without trying anything.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}
