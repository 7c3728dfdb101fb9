// The Windows speech: the sentences go to a SAPI 5 voice while speech is on (Windows reports a
// screen reader, or the player's chord says so: speech_switch.h), in Italian where an Italian
// voice is installed, the system's default voice otherwise. The voice speaks asynchronously on
// threads of its own, so that speaking never waits: a question purges whatever is still being
// said or waiting, a report waits its turn. The voice is made with the first sentence said while
// speech is on, never at start-up; without SAPI, or with it failing, nothing is said and the game
// plays on.
#pragma once

#include "display/bgi/speech.h"
#include "display/ports/common/speech_service.h"
#include "display/ports/common/speech_switch.h"

#include <string>

struct ISpVoice;

class SapiSpeech final : public SpeechService {
  public:
    SapiSpeech() = default;
    ~SapiSpeech() override;
    SapiSpeech(const SapiSpeech&) = delete;
    SapiSpeech& operator=(const SapiSpeech&) = delete;

    // `sentence` in UTF-8.
    void speak(const std::string& sentence, Speech kind) override;
    void toggle(const std::string& on, const std::string& off) override;
    void silence() override;

  private:
    // Makes the voice once it is needed; false while `failed_`, which is set when SAPI gives none.
    bool voiceReady();
    // `sentence` to the voice, purging what it is saying first if `purge`.
    void hand(const std::string& sentence, bool purge);

    SpeechSwitch switch_;
    // COM serves the window's thread.
    bool com_ = false;
    ISpVoice* voice_ = nullptr;
    // COM or the voice failed: nothing more is tried until the chord turns speech on again.
    bool failed_ = false;
    // The sentence being handed over, in UTF-16; kept, so that its memory is reused.
    std::wstring text_;
};
