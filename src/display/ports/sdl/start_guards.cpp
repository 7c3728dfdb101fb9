#include "display/ports/sdl/start_guards.h"

#include "display/ports/speech/speechd/session_bus.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

// Xlib's locale set-up in SDL_Init alone takes some 20 KiB of stack, a GL driver more.
constexpr rlim_t stackNeeded = 64 * 1024;

// A healthy bus answers in a few milliseconds; the window is due within a second.
constexpr int sessionBusDeadlineMs = 500;

// SDL's input method reads the machine's id through libdbus after the display's connection and
// the bus's own have taken theirs, and libdbus ends the program where it cannot open the file.
constexpr int descriptorsForTheBus = 8;

// The main thread's stack grows up to the limit in force when it grows: a soft limit below what
// is needed is raised where the hard one allows, and so is the stack of the threads started
// later, which the limit at the program's start set.
bool stackRaised(std::string& error) {
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur >= stackNeeded) {
        return true;
    }
    if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= stackNeeded) {
        limit.rlim_cur = stackNeeded;
        pthread_attr_t threads;
        if (setrlimit(RLIMIT_STACK, &limit) == 0 && pthread_attr_init(&threads) == 0) {
            pthread_attr_setstacksize(&threads, stackNeeded);
            pthread_setattr_default_np(&threads);
            pthread_attr_destroy(&threads);
            return true;
        }
    }
    error = "a stack of " + std::to_string(limit.rlim_cur / 1024) + " KiB, where the display's " +
            "libraries need " + std::to_string(stackNeeded / 1024) + " KiB (ulimit -s)";
    return false;
}

} // namespace

bool prepareForSdl(std::string& error) {
    if (!stackRaised(error)) {
        return false;
    }
    // Mesa's shader cache, where SDL's renderer draws through GL, maps its files: on a full disk
    // a write into the mapping ends the program (SIGBUS). The few shaders are compiled anew.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    if (freeDescriptors(descriptorsForTheBus).count < descriptorsForTheBus ||
        !sessionBusAnswers(sessionBusDeadlineMs)) {
        skipSessionBus();
    }
    return true;
}

FreeDescriptors freeDescriptors(int upTo) {
    std::vector<int> probes;
    int opened = 0;
    while (static_cast<int>(probes.size()) < upTo &&
           (opened = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0) {
        probes.push_back(opened);
    }
    const FreeDescriptors free{static_cast<int>(probes.size()), opened < 0 ? errno : 0};
    for (const int probe : probes) {
        ::close(probe);
    }
    return free;
}
