#include "display/ports/speech/speechd/reply_guard.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

namespace {

int connectTo(const std::string& path, sockaddr_un& address) {
    if (path.size() >= sizeof address.sun_path) {
        return -1;
    }
    address = {};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

bool writeAll(int fd, const char* data, std::size_t n) {
    while (n > 0) {
        const ssize_t sent = send(fd, data, n, MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        data += sent;
        n -= static_cast<std::size_t>(sent);
    }
    return true;
}

} // namespace

// The relay's sockets and the state of the server's reply being read, on a thread of its own.
struct ReplyGuard::Relay {
    int listener = -1;
    // The listener's socket, in a folder of its own.
    std::string path;
    // Shut down by the guard's end, from the game's speech thread.
    std::atomic<int> client = -1;
    std::atomic<int> server = -1;
    // The line being read: its length, its first four bytes ("225-" continues the reply), and
    // the lines of the reply so far.
    std::size_t line = 0;
    char start[4] = {};
    int lines = 0;

    ~Relay() {
        for (const int fd : {listener, client.load(), server.load()}) {
            if (fd >= 0) {
                close(fd);
            }
        }
    }

    // The socket and its folder go once they have served: the game may end with exit() or a
    // signal, which no destructor follows, and would leave them behind.
    void removeSocket() const {
        unlink(path.c_str());
        rmdir(path.substr(0, path.rfind('/')).c_str());
    }

    void end() {
        for (const int fd : {client.load(), server.load()}) {
            if (fd >= 0) {
                shutdown(fd, SHUT_RDWR);
            }
        }
    }

    // The server's bytes, checked as they pass; false on a breach.
    bool within(const char* data, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            if (data[i] == '\n') {
                lines = line >= 4 && start[3] == '-' ? lines + 1 : 0;
                line = 0;
                if (lines > mostLines) {
                    return false;
                }
                continue;
            }
            if (line < sizeof start) {
                start[line] = data[i];
            }
            if (++line > longestLine) {
                return false;
            }
        }
        return true;
    }

    void run() {
        pollfd waiting{listener, POLLIN, 0};
        // The library connects at once; a guard nobody connects to ends.
        const bool called = poll(&waiting, 1, 5000) == 1;
        if (called) {
            client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        }
        // Its one connection taken, the socket serves no more.
        removeSocket();
        if (!called || client < 0) {
            return;
        }
        std::vector<char> buffer(4096);
        for (;;) {
            pollfd both[] = {{client.load(), POLLIN, 0}, {server.load(), POLLIN, 0}};
            if (poll(both, 2, -1) < 0) {
                return;
            }
            for (int side = 0; side < 2; ++side) {
                if (both[side].revents == 0) {
                    continue;
                }
                const ssize_t n = recv(both[side].fd, buffer.data(), buffer.size(), 0);
                if (n <= 0) {
                    return;
                }
                const auto size = static_cast<std::size_t>(n);
                if ((side == 1 && !within(buffer.data(), size)) ||
                    !writeAll(both[1 - side].fd, buffer.data(), size)) {
                    return;
                }
            }
        }
    }
};

ReplyGuard::~ReplyGuard() {
    if (relay_ != nullptr) {
        // Wakes the relay's wait; it closes what it holds as it ends.
        relay_->end();
        relay_->removeSocket();
    }
}

bool ReplyGuard::start(const std::string& server) {
    auto relay = std::make_shared<Relay>();
    sockaddr_un address{};
    relay->server = connectTo(server, address);
    if (relay->server < 0 ||
        connect(relay->server.load(), reinterpret_cast<const sockaddr*>(&address),
                sizeof address) != 0) {
        return false;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* temporary = std::getenv("TMPDIR");
    std::string dir = std::string(runtime != nullptr     ? runtime
                                  : temporary != nullptr ? temporary
                                                         : "/tmp") +
                      "/tarpolino-XXXXXX";
    if (mkdtemp(dir.data()) == nullptr) {
        return false;
    }
    path_ = dir + "/speech";
    relay->listener = connectTo(path_, address);
    if (relay->listener < 0 ||
        bind(relay->listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(relay->listener, 1) != 0) {
        rmdir(dir.c_str());
        path_.clear();
        return false;
    }
    relay->path = path_;
    relay_ = relay;
    std::thread([relay] {
        relay->run();
        // Ended by a breach or by either side: both see the end at once (the library's call
        // fails), whoever holds the relay still.
        relay->end();
    }).detach();
    return true;
}

std::string speechServerSocket() {
    std::string_view address;
    if (const char* set = std::getenv("SPEECHD_ADDRESS")) {
        address = set;
    }
    std::string path;
    if (address.starts_with("unix_socket:")) {
        path = address.substr(std::strlen("unix_socket:"));
    } else if (address.empty() || address == "unix_socket") {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime == nullptr) {
            return {};
        }
        path = std::string(runtime) + "/speech-dispatcher/speechd.sock";
    }
    struct stat about {};
    return !path.empty() && stat(path.c_str(), &about) == 0 && S_ISSOCK(about.st_mode)
               ? path
               : std::string();
}
