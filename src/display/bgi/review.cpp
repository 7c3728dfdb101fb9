// The review keys: offered with a question, answered as getch() takes them from the queue.
#include "display/bgi/review.h"

#include "display/bgi/code_page.h"
#include "display/bgi/layer.h"

#include <algorithm>
#include <utility>

void offerReview(std::span<const ReviewKey> keys) {
    LayerState& s = layer();
    // Replaces the whole set, so an empty list leaves no review keys.
    s.review.clear();
    for (const ReviewKey& key : keys) {
        std::string sentence;
        appendUtf8FromCodePage(sentence, key.sentence);
        s.review.push_back({key.code, key.does, std::move(sentence)});
    }
}

namespace {
void sayStep(LayerState& s, bool back) {
    if (s.said.empty()) {
        return;
    }
    if (back) {
        // With three things said and no step yet, `step` is 3: going back says 2, 1, 0, then 0
        // again.
        s.step = s.step == 0 ? 0 : s.step - 1;
    } else {
        // The empty check above keeps `size() - 1` from wrapping round.
        s.step = std::min(s.step + 1, s.said.size() - 1);
    }
    // Spoken as a question to cut short the previous step; `s.question` stays as it was for the
    // repeat.
    s.backend->speak(s.said[s.step], Speech::question);
}
} // namespace

bool answerReview(LayerState& s, std::uint8_t code) {
    // Reading the flag clears it, so after 0 a 72 goes to the program even if 72 is offered, and
    // the code after it is looked up again.
    if (std::exchange(s.secondDue, false)) {
        return false;
    }
    s.secondDue = code == 0;
    const auto found = std::find_if(s.review.begin(), s.review.end(),
                                    [code](const LayerState::Answer& a) { return a.code == code; });
    if (found == s.review.end()) {
        return false;
    }
    switch (found->does) {
    case Review::answer:
        s.backend->speak(found->sentence, Speech::question);
        break;
    case Review::back:
    case Review::forward:
        sayStep(s, found->does == Review::back);
        break;
    case Review::again:
        sayQuestionAgain(s);
        break;
    }
    return true;
}
