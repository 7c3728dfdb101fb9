#include "display/ports/speech/speechd/desktop_buses.h"

#include <dbus/dbus.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>

namespace {

// A client of a bus's, logging in and registering in a child process, which a bus that does not
// answer holds only until the deadline, and whose end where libdbus gives up on the machine (an
// abort) is only its own. `ended` is the end of a pipe that closes with the child.
struct Trial {
    pid_t child = -1;
    int ended = -1;
};

Trial tryBus(const std::string& address) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        DBusError error;
        dbus_error_init(&error);
        DBusConnection* bus = dbus_connection_open_private(address.c_str(), &error);
        _exit(bus != nullptr && dbus_bus_register(bus, &error) ? 0 : 1);
    }
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        return {};
    }
    return {child, ends[0]};
}

// Whether the trial's child registered; a child still trying is ended.
bool registered(const Trial& trial, bool ended) {
    if (trial.child < 0) {
        return false;
    }
    close(trial.ended);
    if (!ended) {
        kill(trial.child, SIGKILL);
    }
    int status = 0;
    while (waitpid(trial.child, &status, 0) < 0 && errno == EINTR) {
    }
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string systemBusAddress() {
    const char* address = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
    return address != nullptr ? address : "unix:path=/var/run/dbus/system_bus_socket";
}

// An address of no kind libdbus knows, which it refuses without trying anything.
constexpr const char* refused = "disabled:";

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

BusesAnswer busesAnswer(int deadlineMs) {
    const std::string session = sessionBusAddress();
    const std::array<Trial, 2> trials{session.empty() ? Trial{} : tryBus(session),
                                      tryBus(systemBusAddress())};
    std::array<pollfd, 2> watch{};
    for (std::size_t i = 0; i < trials.size(); ++i) {
        // A negative descriptor is not polled.
        watch[i] = {trials[i].ended, POLLIN, 0};
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    std::array<bool, 2> ended{};
    for (;;) {
        for (std::size_t i = 0; i < watch.size(); ++i) {
            if (watch[i].revents != 0) {
                ended[i] = true;
                watch[i].fd = -1;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              giveUp - std::chrono::steady_clock::now())
                              .count();
        if (std::all_of(watch.begin(), watch.end(), [](const pollfd& p) { return p.fd < 0; }) ||
            left <= 0 ||
            (poll(watch.data(), watch.size(), static_cast<int>(left)) < 0 && errno != EINTR)) {
            break;
        }
    }
    return {session.empty() || registered(trials[0], ended[0]), registered(trials[1], ended[1])};
}

void skipSessionBus() {
    setenv("DBUS_SESSION_BUS_ADDRESS", refused, 1);
}

void skipSystemBus() {
    setenv("DBUS_SYSTEM_BUS_ADDRESS", refused, 1);
}
