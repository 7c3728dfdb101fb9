// The record's line: what is written reads back the same, and a line cut short, changed or
// written by another build is told apart.
#include "display/bgi/match_record.h"

#include <gtest/gtest.h>

namespace {

// The keys include both ends of a byte, 0 and 255, and the last clock reading is 0, so a codec
// that took zero for a missing value would fail the round trip.
const MatchRecord whole{{{RecordEntry::keyRead, 'A'},
                         {RecordEntry::keyRead, '\r'},
                         {RecordEntry::clockRead, 1798934400},
                         {RecordEntry::keyRead, 0},
                         {RecordEntry::keyRead, 255},
                         {RecordEntry::clockRead, 0}},
                        0x0badf00d};

TEST(MatchRecordLine, ReadsBackWhatWasWritten) {
    // The second record has the same entries and no frame: the absent frame has to come back
    // absent, not as some number.
    for (const MatchRecord& record : {whole, MatchRecord{whole.entries, std::nullopt}}) {
        const DecodedRecord back = decodeRecord(encodeRecord(record));
        // An assertion and not an expectation, since the lines after it dereference the optional.
        ASSERT_TRUE(back.record);
        EXPECT_EQ(back.record->entries, record.entries);
        EXPECT_EQ(back.record->frame, record.frame);
    }
}

TEST(MatchRecordLine, ALineCutShortChangedOrForeignIsNotReplayed) {
    const std::string line = encodeRecord(whole);
    std::string changedKey = line;
    // Turns "41" into "51": the line keeps its length and still holds plain digits, so its form
    // alone does not give the change away.
    changedKey[line.find(";41") + 1] = '5';
    const struct {
        std::string text;
        RecordEnd fault;
    } cases[] = {
        {line.substr(0, line.size() - 1), RecordEnd::damaged},
        {line.substr(0, line.size() / 2), RecordEnd::damaged},
        {changedKey, RecordEnd::damaged},
        {"", RecordEnd::damaged},
        {"{\"partita\": 1}", RecordEnd::damaged},
        {encodeRecord(whole, "0123456789abcdef"), RecordEnd::foreignBuild},
    };
    for (const auto& c : cases) {
        const DecodedRecord back = decodeRecord(c.text);
        EXPECT_FALSE(back.record) << c.text;
        EXPECT_EQ(back.fault, c.fault) << c.text;
    }
}

} // namespace
