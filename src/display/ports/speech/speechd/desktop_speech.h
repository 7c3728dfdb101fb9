// The Linux desktop's speech: the sentences go to speech-dispatcher while speech is on (the
// desktop's screen reader runs, or the player's chord says so: speech_switch.h). A thread of its
// own, started with the first sentence (after the window is up, so that start-up shares nothing
// with it), asks the session bus about the screen reader before each question (it may start or
// stop during a match) and talks to the server, so that speaking never waits: a question
// waiting to be said replaces whatever was waiting before it.
#pragma once

#include "display/bgi/speech.h"
#include "display/ports/common/speech_service.h"

#include <memory>
#include <string>

class DesktopSpeech final : public SpeechService {
  public:
    DesktopSpeech();
    // Leaves the thread to end by itself, without waiting for it.
    ~DesktopSpeech() override;
    DesktopSpeech(const DesktopSpeech&) = delete;
    DesktopSpeech& operator=(const DesktopSpeech&) = delete;

    void speak(const std::string& sentence, Speech kind) override;
    void toggle(const std::string& on, const std::string& off) override;
    void silence() override;

  private:
    struct Shared;
    // The speech thread.
    static void run(const std::shared_ptr<Shared>& shared);
    void start();

    std::shared_ptr<Shared> shared_;
    bool started_ = false;
};
