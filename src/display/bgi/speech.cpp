// say() and the layer's memory of what was said: the question that the repeat chord says again,
// and the reports that wait for the program to wait.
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
} // namespace

// A report is held until the program next waits, the only time it can be heard: a question that
// comes before then would cut it short unheard (the computer's move just before the human's
// card question, a refused move before the card is asked again), so it opens that question.
void say(std::string_view sentence, Speech kind) {
    LayerState& s = layer();
    if (!s.open || sentence.empty()) {
        return;
    }
    if (kind == Speech::report) {
        append(s.heldReports, sentence);
        return;
    }
    s.question = s.heldReports;
    append(s.question, sentence);
    s.heldReports.clear();
    // A replay says its question once it has caught up.
    if (!replaying(s)) {
        s.backend->speak(s.question, Speech::question);
    }
}

void sayHeldReports(LayerState& s) {
    if (!s.heldReports.empty()) {
        s.backend->speak(s.heldReports, Speech::report);
        s.heldReports.clear();
    }
}

void sayQuestionAgain(LayerState& s) {
    if (!s.question.empty()) {
        s.backend->speak(s.question, Speech::question);
    }
}
