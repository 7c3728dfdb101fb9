#include "display/ports/speech/sapi/sapi_speech.h"

#include <windows.h>

#include <sapi.h>
#include <sphelper.h>

namespace {

// Windows' flag, which screen readers set while they run (Narrator, NVDA, JAWS); read at each
// sentence, since a screen reader may start or stop during a match.
bool screenReaderRuns() {
    BOOL runs = FALSE;
    return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &runs, 0) && runs;
}

// The first installed voice speaking Italian (LANGID 0x410), set on `voice`; the default voice
// stays where there is none.
void chooseItalian(ISpVoice* voice) {
    IEnumSpObjectTokens* tokens = nullptr;
    if (FAILED(SpEnumTokens(SPCAT_VOICES, L"Language=410", nullptr, &tokens))) {
        return;
    }
    ISpObjectToken* token = nullptr;
    if (tokens->Next(1, &token, nullptr) == S_OK) {
        voice->SetVoice(token);
        token->Release();
    }
    tokens->Release();
}

} // namespace

// The voice goes with the program; COM stays initialised on the thread until the process ends,
// since the window's thread may still use it.
std::unique_ptr<SpeechService> platformSpeech() {
    return std::make_unique<SapiSpeech>();
}

SapiSpeech::~SapiSpeech() {
    if (voice_ != nullptr) {
        voice_->Release();
    }
}

bool SapiSpeech::voiceReady() {
    if (failed_ || voice_ != nullptr) {
        return !failed_;
    }
    // The window's thread, whose messages are handled as the program waits; a thread that COM
    // already serves in the other model works as well.
    if (!com_) {
        const HRESULT com =
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        com_ = SUCCEEDED(com) || com == RPC_E_CHANGED_MODE;
    }
    if (!com_ || FAILED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, __uuidof(ISpVoice),
                                         reinterpret_cast<void**>(&voice_)))) {
        voice_ = nullptr;
        failed_ = true;
        return false;
    }
    chooseItalian(voice_);
    return true;
}

void SapiSpeech::speak(const std::string& sentence, Speech kind) {
    switch_.screenReaderRuns(screenReaderRuns());
    if (switch_.on()) {
        hand(sentence, kind == Speech::question);
    }
}

// A report goes without a purge, so SAPI queues it behind what is being said; a question purges.
void SapiSpeech::hand(const std::string& sentence, bool purge) {
    if (!voiceReady()) {
        return;
    }
    const int size = static_cast<int>(sentence.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, sentence.data(), size, nullptr, 0);
    if (length <= 0) {
        return;
    }
    text_.resize(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_UTF8, 0, sentence.data(), size, text_.data(), length);
    // Plain text: a name typed with '<' in it is no markup.
    DWORD flags = SPF_ASYNC | SPF_IS_NOT_XML;
    if (purge) {
        flags |= SPF_PURGEBEFORESPEAK;
    }
    failed_ = FAILED(voice_->Speak(text_.c_str(), flags, nullptr));
}

void SapiSpeech::toggle(const std::string& on, const std::string& off) {
    switch_.screenReaderRuns(screenReaderRuns());
    if (switch_.toggle()) {
        failed_ = false;
    }
    hand(switch_.on() ? on : off, true);
}

void SapiSpeech::silence() {
    if (voice_ != nullptr) {
        voice_->Speak(nullptr, SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr);
    }
}
