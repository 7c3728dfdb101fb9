// The desktop's speech server, speech-dispatcher, through its client library libspeechd, loaded
// when first needed: the game runs without either, and says nothing then. Each call waits on the
// server: only the speech thread (desktop_speech.h) makes them.
#pragma once

#include "display/bgi/speech.h"
#include "display/ports/speech/speechd/reply_guard.h"

#include <memory>
#include <string>

class SpeechDispatcher {
  public:
    SpeechDispatcher() = default;
    ~SpeechDispatcher();
    SpeechDispatcher(const SpeechDispatcher&) = delete;
    SpeechDispatcher& operator=(const SpeechDispatcher&) = delete;

    // Loads the library and connects, in Italian (at the address in SPEECHD_ADDRESS, where
    // set; the server started where it is installed and not running), through a guard of what
    // the server may answer (reply_guard.h) where its socket is there; false if either fails.
    bool connect();
    bool connected() const { return connection_ != nullptr; }
    // A report waits its turn behind what is being said; a question waits for the reports
    // before it and cuts short the question before it.
    // False, and disconnected, when the server failed.
    bool say(const std::string& sentence, Speech kind);
    // Silences what is being said and waiting to be.
    void cancel();

  private:
    void disconnect();

    struct Calls;
    // The library's calls, or null where it is not installed (or not the library it should
    // be); loaded once.
    static const Calls* load();

    const Calls* calls_ = nullptr;
    void* connection_ = nullptr;
    // Between the library and the server, while connected through it.
    std::unique_ptr<ReplyGuard> guard_;
};
