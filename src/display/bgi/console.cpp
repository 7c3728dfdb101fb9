/*
 * Key reading and pauses: each first shows a changed frame, then waits on the backend, while
 * without open graphics the text console or a plain sleep stands in.
 */
#include "display/bgi/console.h"

#include "display/bgi/layer.h"

#include <unistd.h>

namespace {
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
    // A wait may end with no key typed, hence the loop.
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
    // Taken before presenting, so the time that takes counts towards the delay.
    const std::uint64_t deadline = s.backend->now() + ms;
    presentIfChanged(s);
    while (s.backend->now() < deadline) {
        s.backend->wait(deadline, s.keys);
    }
}
