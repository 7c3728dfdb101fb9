#include "display/bgi/record_keeping.h"

#include "display/bgi/layer.h"
#include "display/bgi/wall_clock.h"

#include <cstdlib>

namespace {
void keep(LayerState& s) {
    if (s.record.on && !s.record.run.entries.empty()) {
        s.backend->keepRecord(encodeRecord(s.record.run));
    }
}

// A replay that leads elsewhere than where its record was kept: the port drops the record (the
// page starts again), and this run goes on unkept.
void replayFailed(LayerState& s) {
    s.record.replay.reset();
    s.record.on = false;
    s.backend->dropRecord(RecordEnd::noQuestion);
}

// The next entry to replay if it is of `kind`; a replay whose program reads otherwise has failed.
std::optional<std::int64_t> replayed(LayerState& s, RecordEntry::Kind kind) {
    RecordKeeping& r = s.record;
    if (!r.replay || r.next == r.replay->entries.size()) {
        return std::nullopt;
    }
    const RecordEntry e = r.replay->entries[r.next];
    if (e.kind != kind) {
        replayFailed(s);
        return std::nullopt;
    }
    ++r.next;
    r.run.entries.push_back(e);
    return e.value;
}

// The program ends: so does its record, whatever way it ends. A replay still in progress never
// reached its question.
void endOfRun() {
    LayerState& s = layer();
    if (!s.record.on) {
        return;
    }
    if (s.record.replay) {
        replayFailed(s);
        return;
    }
    s.record.on = false;
    s.backend->dropRecord(RecordEnd::finished);
}
} // namespace

void resumeKeptRecord(LayerState& s) {
    const std::optional<std::string> kept = s.backend->keptRecord();
    if (!kept) {
        return;
    }
    static const bool endsWithTheProgram = std::atexit(endOfRun) == 0;
    s.record.on = endsWithTheProgram;
    if (kept->empty()) {
        return;
    }
    DecodedRecord decoded = decodeRecord(*kept);
    if (!decoded.record || decoded.record->entries.empty()) {
        s.backend->dropRecord(decoded.fault);
        return;
    }
    s.record.replay = std::move(decoded.record);
}

bool replaying(const LayerState& s) {
    return s.record.replay.has_value();
}

std::optional<int> replayedKey(LayerState& s) {
    if (const std::optional<std::int64_t> code = replayed(s, RecordEntry::keyRead)) {
        // What this wait would have said is past too.
        s.heldReports.clear();
        return static_cast<int>(*code);
    }
    if (!replaying(s)) {
        return std::nullopt;
    }
    // Caught up: the question the record was kept at, with its frame.
    const std::optional<std::uint32_t> frame = s.record.replay->frame;
    s.record.replay.reset();
    if (frame && *frame != frameHash(s.frame)) {
        replayFailed(s);
        return std::nullopt;
    }
    sayQuestionAgain(s);
    return std::nullopt;
}

void keepAtQuestion(LayerState& s) {
    if (!s.record.on) {
        return;
    }
    s.record.run.frame = frameHash(s.frame);
    keep(s);
}

void keepKey(LayerState& s, int code) {
    if (!s.record.on) {
        return;
    }
    s.record.run.entries.push_back({RecordEntry::keyRead, code});
    s.record.run.frame.reset();
    keep(s);
}

std::time_t wallClock() {
    LayerState& s = layer();
    if (const std::optional<std::int64_t> seconds = replayed(s, RecordEntry::clockRead)) {
        return static_cast<std::time_t>(*seconds);
    }
    const std::time_t now = std::time(nullptr);
    if (s.record.on) {
        s.record.run.entries.push_back({RecordEntry::clockRead, static_cast<std::int64_t>(now)});
    }
    return now;
}
