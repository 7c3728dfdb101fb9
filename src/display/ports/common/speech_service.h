// A desktop platform's speech service, through which its port speaks (speech-dispatcher,
// display/ports/speech/speechd/; SAPI, display/ports/speech/sapi/), on and off by the rule of
// speech_switch.h. Each never waits: a sentence is handed over and the game plays on, with or
// without a service that answers.
#pragma once

#include "display/bgi/speech.h"

#include <memory>
#include <string>

class SpeechService {
  public:
    virtual ~SpeechService() = default;

    // `sentence` in UTF-8, said while speech is on.
    virtual void speak(const std::string& sentence, Speech kind) = 0;
    // The player's chord: on if off, saying `on`; off if on, saying `off` and then nothing.
    virtual void toggle(const std::string& on, const std::string& off) = 0;
    // Stops what is being said and waiting to be, as a screen reader does for Ctrl.
    virtual void silence() = 0;
};

// The platform's service; its build file links the one it has, as it does its text console.
std::unique_ptr<SpeechService> platformSpeech();
