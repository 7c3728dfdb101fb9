// say(): when a sentence reaches the backend, the question the repeat chord says again, and the
// speech chord.
#include "display/bgi/speech.h"
#include "display/bgi/waits.h"
#include "support/headless.h"

#include <string>
#include <vector>

namespace {

using Spoken = std::vector<std::pair<std::string, Speech>>;

// Each test speaks through say() and compares what the headless backend received, in order and
// with its kind, after the waits that let it out.
class Speaking : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // What the start-up said is not this test's.
        backend.clearSpoken();
    }
    // Reduces the backend's entries to pairs, which compare with == against a literal list.
    Spoken spoken() const {
        Spoken all;
        for (const auto& s : backend.spoken()) {
            all.emplace_back(s.sentence, s.kind);
        }
        return all;
    }
};

TEST_F(Speaking, AReportReachesTheBackendAsTheProgramNextWaits) {
    say("Il computer sta eleborando la mossa da fare...", Speech::report);
    // A report is only held by say(); the delay below is the first wait and hands it over.
    EXPECT_TRUE(backend.spoken().empty()) << "nothing before the wait";
    delay(2500);
    EXPECT_EQ(spoken(),
              (Spoken{{"Il computer sta eleborando la mossa da fare...", Speech::report}}));
    say("a", Speech::report);
    say("b", Speech::report);
    // The key is queued first because getch() throws when the script has nothing left to give.
    backend.type({'x'});
    getch();
    EXPECT_EQ(spoken().size(), 2u);
    EXPECT_EQ(spoken()[1], (std::pair<std::string, Speech>{"a b", Speech::report}))
        << "the reports since the last wait, in order, as one";
}

TEST_F(Speaking, AQuestionAtOnceAfterReportsBeginsWithThem) {
    // The computer's move, then the human's question with no wait between: said alone, the
    // report would be cut short unheard.
    say("Il computer ha preso una carta dal tavolo.", Speech::report);
    say("Mossa rifiutata.", Speech::report);
    // A question does not wait for getch(): the check below runs before any wait, and the two held
    // reports are already in front of it, joined by spaces.
    say("Carta ->", Speech::question);
    EXPECT_EQ(spoken(), (Spoken{{"Il computer ha preso una carta dal tavolo. Mossa rifiutata. "
                                 "Carta ->",
                                 Speech::question}}));
    // This wait would send out any report still held, so a count that stays at 1 shows that the
    // question emptied the store.
    backend.type({'1'});
    getch();
    EXPECT_EQ(spoken().size(), 1u) << "the reports were said once, within the question";
}

TEST_F(Speaking, TheRepeatChordSaysTheLastQuestionAgainAndIsNoKey) {
    say("Carta 1: 7 di cuori.", Speech::report);
    say("Mossa ->", Speech::question);
    // Comes after the question, so it stays a report of its own: the wait sends it out before the
    // chord is handled, and the repeated question does not take it in.
    say("Anna ha lasciato una carta sul tavolo.", Speech::report);
    backend.pressChord(WindowChord::repeatQuestion);
    // The second argument marks the repeat of a chord held down, which must not count as a new
    // press.
    backend.pressChord(WindowChord::repeatQuestion, true);
    backend.type({'L'});
    EXPECT_EQ(getch(), 'L') << "the chord queued no key";
    EXPECT_EQ(spoken(), (Spoken{{"Carta 1: 7 di cuori. Mossa ->", Speech::question},
                                {"Anna ha lasciato una carta sul tavolo.", Speech::report},
                                {"Carta 1: 7 di cuori. Mossa ->", Speech::question}}))
        << "once for the press, not for its repeat";
    EXPECT_EQ(backend.fullscreenToggles(), 0);
    EXPECT_EQ(backend.speechToggles(), 0);
}

TEST_F(Speaking, TheSpeechChordReachesTheBackendAndIsNoKey) {
    // Chords and keys are handled in the order they came. The first getch() meets the press and
    // its repeat before '1', which makes one toggle; the last chord lies behind '1' and is not met
    // until the second getch(), which brings the count to 2.
    backend.pressChord(WindowChord::toggleSpeech);
    backend.pressChord(WindowChord::toggleSpeech, true);
    backend.type({'1'});
    backend.pressChord(WindowChord::toggleSpeech);
    backend.type({'2'});
    EXPECT_EQ(getch(), '1');
    EXPECT_EQ(backend.speechToggles(), 1);
    EXPECT_EQ(getch(), '2');
    EXPECT_EQ(backend.speechToggles(), 2);
    EXPECT_EQ(backend.fullscreenToggles(), 0);
}

TEST_F(Speaking, TheSpeechChordSaysWhatItDidAndTheQuestionWaiting) {
    // The first wording answers the toggle that turns speech on, the second the one that turns it
    // off.
    speechChordWords("Voce attiva.", "Voce spenta.");
    say("Carta 1: 7 di cuori.", Speech::report);
    say("Mossa.", Speech::question);
    // Clears only the backend's list. The question said before is still remembered, as the first
    // chord shows by saying it again.
    backend.clearSpoken();
    backend.pressChord(WindowChord::toggleSpeech);
    backend.pressChord(WindowChord::toggleSpeech);
    backend.type({'L'});
    getch();
    // With speech just turned on, the question follows the announcement in the same sentence; when
    // it is turned off, the announcement goes out alone. Both are sent as questions.
    EXPECT_EQ(spoken(), (Spoken{{"Voce attiva. Carta 1: 7 di cuori. Mossa.", Speech::question},
                                {"Voce spenta.", Speech::question}}));
}

TEST_F(Speaking, BeforeAnyQuestionTheRepeatChordSaysNothing) {
    backend.pressChord(WindowChord::repeatQuestion);
    backend.type({'1'});
    getch();
    EXPECT_TRUE(backend.spoken().empty());
}

} // namespace

TEST_F(Speaking, TheBackendGetsTheSentenceInUtf8) {
    // A name typed with accents, as the keyboard gives it in code page 437.
    struct Case {
        std::string codePage;
        std::string utf8;
    };
    for (const Case& c :
         {Case{"Nicol\x95", "Nicol\xC3\xB2"}, Case{"\x8A\x82", "\xC3\xA8\xC3\xA9"},
          Case{"50 \xF8", "50 \xC2\xB0"}, Case{"\xDB", "\xE2\x96\x88"}, Case{"Anna", "Anna"}}) {
        backend.clearSpoken();
        // Said as a question because that kind reaches the backend at once, so the loop needs no
        // wait and no key.
        say(c.codePage, Speech::question);
        EXPECT_EQ(spoken(), (Spoken{{c.utf8, Speech::question}})) << c.utf8;
    }
}
