// say() and the layer's memory of what was said: the question that the repeat chord says again,
// and the reports that wait for the program to wait.
#include "display/bgi/speech.h"

#include "display/bgi/code_page.h"
#include "display/bgi/layer.h"

namespace {
void append(std::string& sentences, std::string_view sentence) {
    if (!sentences.empty()) {
        sentences += ' ';
    }
    sentences += sentence;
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
    const std::string utf8 = utf8FromCodePage(sentence);
    if (kind == Speech::report) {
        append(s.heldReports, utf8);
        return;
    }
    s.question = s.heldReports;
    append(s.question, utf8);
    s.heldReports.clear();
    s.backend->speak(s.question, Speech::question);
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
