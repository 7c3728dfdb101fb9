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

// How long the bus may take to say whether the screen reader runs; sentences wait meanwhile.
constexpr int screenReaderTimeoutMs = 1000;

struct Sentence {
    std::string text;
    Speech kind;
};

} // namespace

// What the game's thread and the speech thread share, under `mutex`; each keeps it alive, so that
// either may end first.
struct DesktopSpeech::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    SpeechSwitch speech;
    std::deque<Sentence> waiting;
    // The chord turned speech off: what is being said stops.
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
    const bool screenReader = screenReaderRuns(screenReaderTimeoutMs);
    SpeechDispatcher server;
    bool failed = false;
    std::unique_lock lock(shared->mutex);
    shared->speech.screenReaderRuns(screenReader);
    for (;;) {
        if (shared->speech.off()) {
            shared->waiting.clear();
        }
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
        lock.unlock();
        if (silence && server.connected()) {
            server.cancel();
        }
        if (next && !failed) {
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

void DesktopSpeech::speak(const std::string& sentence, Speech kind) {
    start();
    const std::lock_guard lock(shared_->mutex);
    if (shared_->speech.off()) {
        return;
    }
    if (kind == Speech::question) {
        shared_->waiting.clear();
    }
    shared_->waiting.push_back({sentence, kind});
    shared_->changed.notify_one();
}

void DesktopSpeech::toggle() {
    start();
    const std::lock_guard lock(shared_->mutex);
    if (shared_->speech.toggle()) {
        shared_->retry = true;
    } else {
        shared_->waiting.clear();
        shared_->silence = true;
    }
    shared_->changed.notify_one();
}
