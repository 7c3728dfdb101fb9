// The run's record kept through the headless port: a whole match's records, each replayed in a
// new run, reach the question they were kept at with its frame and its sentence, having shown and
// said nothing before; one that cannot be replayed is dropped with its reason, and the run starts
// at the intro.
#include "display/bgi/match_record.h"
#include "partite.h"
#include "support/headless.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Said = std::vector<std::pair<std::string, Speech>>;

// A question the program waited on, as the record kept there: what was said as it waited is the
// question and the reports that came after it.
struct Question {
    std::string record;
    Framebuffer frame;
    Said said;
};

// The question last said and the reports among `since`, the sentences of this wait, that came
// after it.
Said questionAndItsReports(const HeadlessBackend& b, std::size_t since) {
    const auto& all = b.spoken();
    std::size_t question = all.size();
    while (question > 0 && all[question - 1].kind != Speech::question) {
        --question;
    }
    Said said;
    if (question > 0) {
        said.emplace_back(all[question - 1].sentence, Speech::question);
    }
    for (std::size_t i = std::max(since, question); i < all.size(); ++i) {
        said.emplace_back(all[i].sentence, all[i].kind);
    }
    return said;
}

Said spoken(const HeadlessBackend& b) {
    Said said;
    for (const auto& s : b.spoken()) {
        said.emplace_back(s.sentence, s.kind);
    }
    return said;
}

class RecordKeeping : public HeadlessTest {
  protected:
    // Runs the program on `b` until it waits for a key that its script does not hold.
    static void runOutOfKeys(HeadlessBackend& b) {
        useBackend(&b);
        Gioco g;
        EXPECT_THROW(partite(g), std::runtime_error);
    }
    // The program's record ends with the run: the layer is left with a port that keeps none, so
    // that the test's own end has nothing to drop.
    void TearDown() override {
        useBackend(&backend);
        int driver = DETECT;
        int mode = 0;
        initgraph(&driver, &mode, TARPOLINO_FONT_DIR);
        HeadlessTest::TearDown();
    }

    // A record of the program: the name, the rules, a refused steal, then a whole match of
    // captures and leaves, to the result screen; each question waited on, in order.
    std::vector<Question> playWholeMatch() {
        HeadlessBackend played;
        played.record = "";
        std::string keys = "Anna\r2 3x1M";
        for (int turn = 0; turn < 18; ++turn) {
            keys += turn % 3 == 0 ? "2T1L" : "1L";
        }
        played.type(keys);
        std::vector<Question> questions;
        std::size_t saidBefore = 0;
        played.onKeep = [&](const std::string& record) {
            if (decodeRecord(record).record->frame) {
                questions.push_back(
                    {record, framebuffer(), questionAndItsReports(played, saidBefore)});
            } else {
                saidBefore = played.spoken().size();
            }
        };
        runOutOfKeys(played);
        EXPECT_EQ(played.scriptLeft(), 0u);
        return questions;
    }
};

TEST_F(RecordKeeping, EveryQuestionOfAWholeMatchIsResumedWithItsFrameAndItsSentence) {
    const std::vector<Question> questions = playWholeMatch();
    ASSERT_GT(questions.size(), 40u) << "the name, the menu and every turn's two questions";
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const Question& q = questions[i];
        HeadlessBackend resumed;
        resumed.record = q.record;
        std::vector<Framebuffer> shown;
        resumed.onPresent = [&](const Framebuffer& f) { shown.push_back(f); };
        runOutOfKeys(resumed);
        // Start-up's blank frame, then the question's at once.
        ASSERT_EQ(shown.size(), 2u) << "question " << i;
        EXPECT_TRUE(shown[1].pixels == q.frame.pixels) << "question " << i;
        EXPECT_EQ(spoken(resumed), q.said) << "question " << i;
        EXPECT_TRUE(resumed.sleeps().empty()) << "question " << i;
        EXPECT_TRUE(resumed.dropped().empty()) << "question " << i;
        EXPECT_EQ(resumed.record, q.record) << "kept again as it was, question " << i;
    }
}

TEST_F(RecordKeeping, ARecordThatCannotBeReplayedIsDroppedAndTheRunStartsAtTheIntro) {
    const std::vector<Question> questions = playWholeMatch();
    const Question& intro = questions.front();
    const Question& middle = questions[questions.size() / 2];
    MatchRecord elsewhere = *decodeRecord(middle.record).record;
    *elsewhere.frame ^= 1;
    std::string cut = middle.record;
    cut.resize(cut.size() - 3);
    const struct {
        std::string record;
        RecordEnd why;
    } cases[] = {
        {cut, RecordEnd::damaged},
        {"T1;?", RecordEnd::damaged},
        {encodeRecord(*decodeRecord(middle.record).record, "another build"),
         RecordEnd::foreignBuild},
    };
    for (const auto& c : cases) {
        HeadlessBackend resumed;
        resumed.record = c.record;
        resumed.type("A");
        runOutOfKeys(resumed);
        EXPECT_EQ(resumed.dropped(), std::vector<RecordEnd>{c.why}) << c.record;
        EXPECT_TRUE(framebuffer().pixels == intro.frame.pixels) << "the intro, " << c.record;
        EXPECT_TRUE(resumed.record->starts_with("T1;")) << "the new run is kept, " << c.record;
    }

    HeadlessBackend resumed;
    resumed.record = encodeRecord(elsewhere);
    runOutOfKeys(resumed);
    EXPECT_EQ(resumed.dropped(), std::vector<RecordEnd>{RecordEnd::noQuestion});
    EXPECT_EQ(resumed.record, "") << "the run it led to is not kept";
}

} // namespace
