// The record of a run: what the program read, in order (the keys getch() returned and the clock
// readings a shuffle took), written as one line of text that a port can keep where the platform
// may end the program on its own, and read back to resume the run where it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Why a kept record is given up.
enum class RecordEnd {
    // The run ended: the farewell, or the program's end.
    finished,
    // Not a whole record of this format: cut short, or changed.
    damaged,
    // Written by another build of the program, whose keys may lead elsewhere.
    foreignBuild,
    // It did not replay to the question it was kept at.
    noQuestion,
};

struct RecordEntry {
    enum Kind : std::uint8_t { keyRead, clockRead } kind;
    // A key code 0-255, or the clock's seconds.
    std::int64_t value;

    bool operator==(const RecordEntry&) const = default;
};

struct MatchRecord {
    std::vector<RecordEntry> entries;
    // The frame's hash (frameHash) at the question the program waited on when the record was
    // kept; none when it was kept as a key was read, before the next question was drawn.
    std::optional<std::uint32_t> frame;
};

// The build's identity, a hash of the program's sources: a record holds it, and only the same
// build replays one.
extern const char* const buildIdentity;

std::string encodeRecord(const MatchRecord& record, std::string_view build = buildIdentity);
// The record, or why it cannot be replayed (damaged or foreignBuild).
struct DecodedRecord {
    std::optional<MatchRecord> record;
    RecordEnd fault = RecordEnd::damaged;
};
DecodedRecord decodeRecord(std::string_view text, std::string_view build = buildIdentity);

// FNV-1a over the frame's palette indices.
std::uint32_t frameHash(const struct Framebuffer& frame);
