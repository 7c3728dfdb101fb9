// say() and the layer's memory of what was said: the question that the repeat chord says again,
// and the reports that wait for the program to wait.
#include "display/bgi/speech.h"

#include "display/bgi/layer.h"

namespace {
// Several sentences as one, in the order said.
std::string joined(const std::vector<std::string>& sentences, const std::string& last) {
    std::string all;
    for (const std::string& s : sentences) {
        all += s + " ";
    }
    return all + last;
}
} // namespace

// A report is held until the program next waits, the only time it can be heard: a question that
// comes before then would cut it short unheard (the computer's move just before the human's
// card question, a refused move before the card is asked again), so it opens that question.
void say(const std::string& sentence, Speech kind) {
    LayerState& s = layer();
    if (!s.open || sentence.empty()) {
        return;
    }
    if (kind == Speech::report) {
        s.heldReports.push_back(sentence);
        return;
    }
    s.question = joined(s.heldReports, sentence);
    s.heldReports.clear();
    s.backend->speak(s.question, Speech::question);
}

void sayHeldReports(LayerState& s) {
    for (const std::string& report : s.heldReports) {
        s.backend->speak(report, Speech::report);
    }
    s.heldReports.clear();
}

void sayQuestionAgain(LayerState& s) {
    if (!s.question.empty()) {
        s.backend->speak(s.question, Speech::question);
    }
}
