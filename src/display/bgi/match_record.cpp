#include "display/bgi/match_record.h"

#include "display/bgi/framebuffer.h"

#include <charconv>

// "T1;build;frame;entries;check": the format's version, the build, the frame's hash in hex or
// "-", the entries (a key as two hex digits, a clock reading as "s", its decimal seconds and
// "."), and the FNV-1a hash in hex of everything before the last ";", which a record cut short
// or changed does not match.
namespace {
constexpr std::string_view format = "T1";
constexpr char hexDigits[] = "0123456789abcdef";

std::uint32_t fnv1a(std::string_view bytes, std::uint32_t hash = 2166136261u) {
    for (const char c : bytes) {
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    return hash;
}

void appendHex(std::string& out, std::uint32_t value, int digits) {
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        out += hexDigits[(value >> shift) & 0xF];
    }
}

template <class T> std::optional<T> parse(std::string_view text, int base) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// The fields between ";", exactly `count` of them, or none.
std::optional<std::vector<std::string_view>> fields(std::string_view text, std::size_t count) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(';', start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    if (parts.size() != count) {
        return std::nullopt;
    }
    return parts;
}

std::optional<std::vector<RecordEntry>> decodeEntries(std::string_view text) {
    std::vector<RecordEntry> entries;
    while (!text.empty()) {
        if (text.front() == 's') {
            const std::size_t end = text.find('.');
            const auto seconds = end == std::string_view::npos
                                     ? std::nullopt
                                     : parse<std::int64_t>(text.substr(1, end - 1), 10);
            if (!seconds) {
                return std::nullopt;
            }
            entries.push_back({RecordEntry::clockRead, *seconds});
            text.remove_prefix(end + 1);
            continue;
        }
        const auto code =
            text.size() < 2 ? std::nullopt : parse<std::uint8_t>(text.substr(0, 2), 16);
        if (!code) {
            return std::nullopt;
        }
        entries.push_back({RecordEntry::keyRead, *code});
        text.remove_prefix(2);
    }
    return entries;
}
} // namespace

std::string encodeRecord(const MatchRecord& record, std::string_view build) {
    std::string out(format);
    out += ';';
    out += build;
    out += ';';
    if (record.frame) {
        appendHex(out, *record.frame, 8);
    } else {
        out += '-';
    }
    out += ';';
    for (const RecordEntry& e : record.entries) {
        if (e.kind == RecordEntry::keyRead) {
            appendHex(out, static_cast<std::uint32_t>(e.value), 2);
        } else {
            out += 's' + std::to_string(e.value) + '.';
        }
    }
    const std::uint32_t check = fnv1a(out);
    out += ';';
    appendHex(out, check, 8);
    return out;
}

DecodedRecord decodeRecord(std::string_view text, std::string_view build) {
    const std::size_t last = text.rfind(';');
    if (last == std::string_view::npos ||
        parse<std::uint32_t>(text.substr(last + 1), 16) != fnv1a(text.substr(0, last))) {
        return {};
    }
    const auto parts = fields(text.substr(0, last), 4);
    if (!parts) {
        return {};
    }
    if ((*parts)[0] != format || (*parts)[1] != build) {
        return {std::nullopt, RecordEnd::foreignBuild};
    }
    MatchRecord record;
    if ((*parts)[2] != "-") {
        record.frame = parse<std::uint32_t>((*parts)[2], 16);
        if (!record.frame) {
            return {};
        }
    }
    auto entries = decodeEntries((*parts)[3]);
    if (!entries) {
        return {};
    }
    record.entries = std::move(*entries);
    return {std::move(record), RecordEnd::finished};
}

std::uint32_t frameHash(const Framebuffer& frame) {
    return fnv1a({reinterpret_cast<const char*>(frame.pixels.data()), frame.pixels.size()});
}
