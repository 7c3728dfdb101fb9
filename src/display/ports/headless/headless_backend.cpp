/*
 * Plays a scripted user against a virtual clock, so waits end without real time passing. Script
 * calls fill one queue, timed keys a list sorted by time. An endless wait moves one scripted event
 * into a single pending slot or, with the script empty, the clock to the first timed key; the next
 * collectEvents hands it to the input. Finite waits only move the clock, and a precise sleep ends
 * and records each.
 */
#include "display/ports/headless/headless_backend.h"

#include "display/bgi/framebuffer.h"
#include "display/bgi/graphics.h"

#include <algorithm>
#include <stdexcept>

void HeadlessBackend::type(std::initializer_list<int> codes) {
    for (int c : codes) {
        script_.push_back({Scripted::key, static_cast<std::uint8_t>(c)});
    }
}

void HeadlessBackend::type(const std::string& text) {
    for (char c : text) {
        // A negative char wraps into 128 to 255: -126 is queued as 130.
        script_.push_back({Scripted::key, static_cast<std::uint8_t>(c)});
    }
}

void HeadlessBackend::pressChord(WindowChord chord, bool repeat) {
    script_.push_back({Scripted::windowChord, 0, chord, repeat});
}

void HeadlessBackend::closeWindow() {
    script_.push_back({Scripted::close, 0});
}

void HeadlessBackend::typeAt(std::uint64_t at, int code) {
    timed_.push_back({at, static_cast<std::uint8_t>(code)});
    // Stable, so keys given the same time arrive in the order they were added.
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

void HeadlessBackend::collectEvents(Input& input) {
    if (pending_) {
        const Scripted event = *pending_;
        pending_.reset();
        switch (event.kind) {
        case Scripted::key:
            input.keys.push_back(event.code);
            break;
        case Scripted::windowChord:
            input.chord(event.chord, event.repeat);
            break;
        case Scripted::close:
            Input::closed();
        }
    }
    while (!timed_.empty() && timed_.front().at <= clock_) {
        input.keys.push_back(timed_.front().code);
        timed_.erase(timed_.begin());
    }
}

void HeadlessBackend::waitForEvents(std::uint64_t deadline) {
    if (deadline != forever) {
        advance(deadline);
        return;
    }
    if (!script_.empty()) {
        pending_ = script_.front();
        script_.pop_front();
        return;
    }
    if (timed_.empty()) {
        throw std::runtime_error("headless backend: the program waits for a key and the "
                                 "key script has run out");
    }
    // The key stays listed for collectEvents to take; the max keeps one already due from turning
    // the clock back.
    clock_ = std::max(clock_, timed_.front().at);
}

void HeadlessBackend::sleepPrecisely(std::uint64_t deadline) {
    advance(deadline);
    if (!late_.empty()) {
        clock_ += late_.front();
        late_.pop_front();
    }
    // A wait begun at 100 by waitForEvents(110), then slept to 120 and landing 5 late, is recorded
    // as 25. advance() has set waitStart_ even where no waitForEvents came before.
    sleeps_.push_back(clock_ - *waitStart_);
    waitStart_.reset();
}

void HeadlessBackend::advance(std::uint64_t deadline) {
    if (!waitStart_) {
        waitStart_ = clock_;
    }
    clock_ = std::max(clock_, deadline);
}

// Tests and tools install the headless backend they drive; a program that installs none gets one
// with no keys to give.
Backend& defaultBackend() {
    static HeadlessBackend backend;
    return backend;
}

void HeadlessBackend::keepRecord(const std::string& kept) {
    // Stored before the callback runs, which can thus read the new record.
    record = kept;
    if (onKeep) {
        onKeep(kept);
    }
}

void HeadlessBackend::dropRecord(RecordEnd why) {
    record = "";
    dropped_.push_back(why);
}
