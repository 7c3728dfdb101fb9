// say() and the layer's memory of what was said: the question that the repeat chord says again,
// the reports that wait for the program to wait, and the last things said for the review keys.
#include "display/bgi/speech.h"

#include "display/bgi/code_page.h"
#include "display/bgi/layer.h"

namespace {
// The sentence after those already kept, in UTF-8: the kept strings' room is reused.
void append(std::string& sentences, std::string_view sentence) {
    if (!sentences.empty()) {
        sentences += ' ';
    }
    appendUtf8FromCodePage(sentences, sentence);
}

void remember(LayerState& s, std::string_view sentence) {
    LayerState::Said& said = s.said;
    if (said.count == reviewMemory) {
        said.first = (said.first + 1) % reviewMemory;
        --said.count;
    }
    std::string& kept = said[said.count++];
    kept.clear();
    kept.reserve(sentenceRoom);
    appendUtf8FromCodePage(kept, sentence);
    s.step = said.count;
}
} // namespace

// A report is held until the program next waits, the only time it can be heard: a question that
// comes before then would cut it short unheard (the computer's move just before the human's
// card question, a refused move before the card is asked again), so it opens that question.
void say(std::string_view sentence, Speech kind) {
    LayerState& s = layer();
    if (!s.open || sentence.empty()) {
        return;
    }
    if (kind != Speech::question) {
        // Held like a report, and kept apart from the review keys' memory; a question that
        // follows at once needs no echo of the key before it.
        s.heldEchoes = kind == Speech::echo && (s.heldReports.empty() || s.heldEchoes);
        if (kind == Speech::report) {
            remember(s, sentence);
        }
        append(s.heldReports, sentence);
        return;
    }
    remember(s, sentence);
    if (s.heldEchoes) {
        s.heldReports.clear();
        s.heldEchoes = false;
    }
    s.review.clear();
    s.question = s.heldReports;
    append(s.question, sentence);
    s.heldReports.clear();
    // A replay says its question once it has caught up.
    if (!replaying(s)) {
        s.backend->speak(s.question, Speech::question);
    }
}

void speechChordWords(std::string_view on, std::string_view off) {
    LayerState& s = layer();
    s.speechOn.clear();
    appendUtf8FromCodePage(s.speechOn, on);
    s.speechOff.clear();
    appendUtf8FromCodePage(s.speechOff, off);
}

void sayHeldReports(LayerState& s) {
    if (!s.heldReports.empty()) {
        s.backend->speak(s.heldReports, s.heldEchoes ? Speech::echo : Speech::report);
        s.heldReports.clear();
        s.heldEchoes = false;
    }
}

void sayQuestionAgain(LayerState& s) {
    if (!s.question.empty()) {
        s.backend->speak(s.question, Speech::question);
    }
}

void toggleSpeech(LayerState& s) {
    std::string on = s.speechOn;
    if (!s.question.empty()) {
        on += on.empty() ? "" : " ";
        on += s.question;
    }
    s.backend->toggleSpeech(on, s.speechOff);
}
