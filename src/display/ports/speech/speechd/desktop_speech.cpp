#include "display/ports/speech/speechd/desktop_speech.h"

#include "display/ports/common/speech_switch.h"
#include "display/ports/speech/speechd/screen_reader.h"
#include "display/ports/speech/speechd/speech_dispatcher.h"

#include <pthread.h>
#include <signal.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace {

// How long the bus may take to say whether the screen reader runs; the question waits meanwhile.
constexpr int screenReaderTimeoutMs = 1000;

struct Sentence {
    std::string text;
    Speech kind;
    // Said whether speech is on or not: the chord's own words.
    bool always = false;
};

} // namespace

// What the game's thread and the speech thread share, under `mutex`; each keeps it alive, so that
// either may end first.
struct DesktopSpeech::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    SpeechSwitch speech;
    std::deque<Sentence> waiting;
    // What is being said stops (the chord turned speech off, or the player pressed Ctrl).
    bool silence = false;
    // The chord turned speech on: a server that failed is tried again.
    bool retry = false;
    bool end = false;
};

void DesktopSpeech::run(const std::shared_ptr<Shared>& shared) {
    // The game's signals stay the game's thread's; a write to a server gone away fails rather
    // than raise SIGPIPE.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    SpeechDispatcher server;
    bool failed = false;
    bool asked = false;
    std::unique_lock lock(shared->mutex);
    for (;;) {
        shared->changed.wait(lock, [&] {
            return shared->end || shared->silence || shared->retry || !shared->waiting.empty();
        });
        if (shared->end) {
            return;
        }
        const bool silence = std::exchange(shared->silence, false);
        if (std::exchange(shared->retry, false)) {
            failed = false;
        }
        std::optional<Sentence> next;
        if (!shared->waiting.empty()) {
            next = std::move(shared->waiting.front());
            shared->waiting.pop_front();
        }
        // The screen reader is asked at the first sentence and again at each question, unless
        // the chord decides; the chord's words never wait on the bus.
        const bool ask = next && !next->always && !shared->speech.chosen() &&
                         (!asked || next->kind == Speech::question);
        lock.unlock();
        if (ask) {
            const bool runs = screenReaderRuns(screenReaderTimeoutMs);
            asked = true;
            lock.lock();
            shared->speech.screenReaderRuns(runs);
            lock.unlock();
        }
        if (silence && server.connected()) {
            server.cancel();
        }
        lock.lock();
        const bool speaks = next && (next->always || shared->speech.on());
        lock.unlock();
        if (speaks && !failed) {
            failed =
                !(server.connected() || server.connect()) || !server.say(next->text, next->kind);
        }
        lock.lock();
    }
}

std::unique_ptr<SpeechService> platformSpeech() {
    return std::make_unique<DesktopSpeech>();
}

DesktopSpeech::DesktopSpeech() : shared_(std::make_shared<Shared>()) {}

DesktopSpeech::~DesktopSpeech() {
    const std::lock_guard lock(shared_->mutex);
    shared_->end = true;
    shared_->changed.notify_one();
}

void DesktopSpeech::start() {
    if (!started_) {
        std::thread(run, shared_).detach();
        started_ = true;
    }
}

// A report while speech is known to be off is dropped here; a question goes to the thread
// unless the chord turned speech off, for the thread to ask whether a screen reader now runs.
void DesktopSpeech::speak(const std::string& sentence, Speech kind) {
    start();
    const std::lock_guard lock(shared_->mutex);
    const bool question = kind == Speech::question;
    if (shared_->speech.off() && (!question || shared_->speech.chosen())) {
        return;
    }
    if (question) {
        shared_->waiting.clear();
    }
    shared_->waiting.push_back({sentence, kind});
    shared_->changed.notify_one();
}

void DesktopSpeech::toggle(const std::string& on, const std::string& off) {
    start();
    const std::lock_guard lock(shared_->mutex);
    const bool nowOn = shared_->speech.toggle();
    shared_->retry = nowOn;
    shared_->waiting.clear();
    shared_->waiting.push_back({nowOn ? on : off, Speech::question, true});
    shared_->changed.notify_one();
}

void DesktopSpeech::silence() {
    if (!started_) {
        return;
    }
    const std::lock_guard lock(shared_->mutex);
    shared_->waiting.clear();
    shared_->silence = true;
    shared_->changed.notify_one();
}
