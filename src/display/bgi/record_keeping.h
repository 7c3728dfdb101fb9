// The layer's keeping of the run's record (match_record.h) where the port keeps one past the
// process: written as each key is read and as each question waits, replayed on the next start
// with no waits, nothing shown and nothing said until it has caught up, and dropped as the program
// ends. The game never knows: its keys and its clock come through getch() and wallClock() alike.
#pragma once

#include "display/bgi/match_record.h"

#include <cstddef>
#include <optional>

struct LayerState;

struct RecordKeeping {
    // The port keeps records, and this run is kept.
    bool on = false;
    // What this run has read so far.
    MatchRecord run;
    // The kept record being replayed, and the next of its entries to read back.
    std::optional<MatchRecord> replay;
    std::size_t next = 0;
};

// As graphics open: the port's kept record, if any, is replayed from here on; one that cannot be
// is dropped, and the run starts afresh.
void resumeKeptRecord(LayerState& s);
// While replaying, the next recorded key, read with no wait; none once the replay has caught up
// (the frame and the question are then shown and said as the record had them) or failed.
std::optional<int> replayedKey(LayerState& s);
bool replaying(const LayerState& s);
// The program waits on a question with its frame drawn; then it has read `code`.
void keepAtQuestion(LayerState& s);
void keepKey(LayerState& s, int code);
