#include "display/bgi/waits.h"

#include "display/bgi/layer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

namespace {
// Every platform's event wait may end a millisecond or so late: it stops this much short of a
// deadline, and the last stretch is slept precisely.
constexpr std::uint64_t lastStretchMs = 2;

// A delay that begins at most this long after the deadline its previous one aimed at counts
// from that deadline: a run of delays keeps its schedule, the program's drawing between them
// inside their time, and a wait that lands a few ms late, as a browser's timer does now and
// then, is made up by the next one. Later than that (a stall, a hidden page, a long computation)
// the next counts from its call and does not rush. A key wait in between ends the run.
constexpr std::uint64_t catchUpMs = 4;

// What the program drew and said before a wait is shown and said as it begins.
void beginWait(LayerState& s) {
    if (s.dirty) {
        s.backend->present(s.frame);
        s.dirty = false;
    }
    sayHeldReports(s);
}

// Until a key is queued or the clock reaches `deadline`; the display is kept alive meanwhile.
void waitForKey(LayerState& s, std::uint64_t deadline) {
    Backend& backend = *s.backend;
    Input input(s.keys, backend);
    const std::size_t queued = s.keys.size();
    for (;;) {
        backend.collectEvents(input);
        if (s.keys.size() > queued) {
            return;
        }
        if (deadline == Backend::forever) {
            backend.waitForEvents(Backend::forever);
            continue;
        }
        const std::uint64_t now = backend.now();
        if (now >= deadline) {
            return;
        }
        if (deadline - now > lastStretchMs) {
            backend.waitForEventsThenSleep(deadline - lastStretchMs, deadline);
        } else {
            backend.sleepPrecisely(deadline);
        }
    }
}
} // namespace

void Input::chord(WindowChord chord, bool repeat) {
    if (repeat) {
        return;
    }
    switch (chord) {
    case WindowChord::fullscreen:
        backend_.toggleFullscreen();
        break;
    case WindowChord::repeatQuestion:
        sayQuestionAgain(layer());
        break;
    case WindowChord::toggleSpeech:
        toggleSpeech(layer());
        break;
    case WindowChord::none:
        break;
    }
}

void Input::closed() {
    std::exit(0);
}

void Input::displayLost(const char* why) {
    std::fprintf(stderr, "Il Tarpolino: %s\n", why);
    std::_Exit(1);
}

int getch() {
    LayerState& s = layer();
    if (!s.open) {
        return textConsoleKey();
    }
    if (const std::optional<int> code = replayedKey(s)) {
        return *code;
    }
    beginWait(s);
    keepAtQuestion(s);
    s.lastDeadline.reset();
    for (;;) {
        while (s.keys.empty()) {
            waitForKey(s, Backend::forever);
        }
        const std::uint8_t code = s.keys.front();
        s.keys.pop_front();
        // A review key only speaks: the program, and the record of what it read, never see it.
        if (!answerReview(s, code)) {
            keepKey(s, code);
            return code;
        }
    }
}

void delay(unsigned ms) {
    LayerState& s = layer();
    if (!s.open) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    // A replay catches up with no waits: what it would say meanwhile is past.
    if (replaying(s)) {
        s.heldReports.clear();
        return;
    }
    const std::uint64_t now = s.backend->now();
    const std::optional<std::uint64_t> last = s.lastDeadline;
    const bool following = last && now - *last <= catchUpMs;
    const std::uint64_t deadline = (following ? *last : now) + ms;
    beginWait(s);
    while (s.backend->now() < deadline) {
        waitForKey(s, deadline);
    }
    s.lastDeadline = deadline;
}
