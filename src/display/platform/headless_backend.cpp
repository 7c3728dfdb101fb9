/*
 * Plays keys from two sources against a clock that moves only when wait() advances it. Scripted
 * keys answer waits without a deadline, one each, while timed keys are queued once the clock
 * reaches their time.
 */
#include "display/platform/headless_backend.h"

#include "display/bgi/framebuffer.h"
#include "display/bgi/graphics.h"

#include <algorithm>
#include <stdexcept>

void HeadlessBackend::type(std::initializer_list<int> codes) {
    for (int c : codes) {
        script_.push_back(static_cast<std::uint8_t>(c));
    }
}

void HeadlessBackend::type(const std::string& text) {
    for (char c : text) {
        script_.push_back(static_cast<std::uint8_t>(c));
    }
}

void HeadlessBackend::typeAt(std::uint64_t at, int code) {
    timed_.push_back({at, static_cast<std::uint8_t>(code)});
    // wait() takes timed keys from the front, so they stay in order of time; the stable sort keeps
    // keys of the same time in the order they were added.
    std::stable_sort(timed_.begin(), timed_.end(),
                     [](const Timed& a, const Timed& b) { return a.at < b.at; });
}

int HeadlessBackend::open(std::string& error) {
    if (failOpenWith != 0) {
        error = "headless display refused";
    }
    return failOpenWith;
}

void HeadlessBackend::present(const Framebuffer& frame) {
    if (onPresent) {
        onPresent(frame);
    }
}

void HeadlessBackend::wait(std::uint64_t deadline, KeyQueue& keys) {
    if (deadline == forever) {
        // A scripted key takes no time: the clock stays put, and timed keys stay where they are
        // until a later wait.
        if (!script_.empty()) {
            keys.push_back(script_.front());
            script_.pop_front();
            return;
        }
        if (timed_.empty()) {
            throw std::runtime_error("headless backend: the program waits for a key and the "
                                     "key script has run out");
        }
        // With the clock at 100 and the first timed key at 250, the clock jumps to 250; a key
        // already due leaves it at 100.
        deadline = std::max(clock_, timed_.front().at);
    } else {
        sleeps_.push_back(deadline - clock_);
    }
    clock_ = std::max(clock_, deadline);
    // A finite wait runs to its deadline even if a key falls due earlier: from 0 to 500, a key
    // timed at 200 is queued with the clock at 500.
    while (!timed_.empty() && timed_.front().at <= clock_) {
        keys.push_back(timed_.front().code);
        timed_.erase(timed_.begin());
    }
}

// Tests and tools install the headless backend they drive; a program that installs none gets one
// with no keys to give.
Backend& defaultBackend() {
    static HeadlessBackend backend;
    return backend;
}
