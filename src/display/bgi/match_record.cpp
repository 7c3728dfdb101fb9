#include "display/bgi/match_record.h"

#include "display/bgi/framebuffer.h"

#include <array>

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

// `text` as a whole number in `base` (10, or 16 in lower case), of at most 18 digits, or none.
// By hand: the C++ library's number conversions weigh several KB in the page's WebAssembly.
std::optional<std::int64_t> parse(std::string_view text, int base) {
    if (text.empty() || text.size() > 18) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                 : base;
        if (digit >= base) {
            return std::nullopt;
        }
        value = value * base + digit;
    }
    return value;
}

// A hash as written: eight hex digits.
std::optional<std::uint32_t> hash(std::string_view text) {
    const std::optional<std::int64_t> value = text.size() == 8 ? parse(text, 16) : std::nullopt;
    if (!value) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*value);
}

void appendDecimal(std::string& out, std::int64_t value) {
    if (value >= 10) {
        appendDecimal(out, value / 10);
    }
    out += static_cast<char>('0' + value % 10);
}

// The four fields between ";", or none.
std::optional<std::array<std::string_view, 4>> fields(std::string_view text) {
    std::array<std::string_view, 4> parts;
    for (std::size_t i = 0, start = 0; i < parts.size(); ++i) {
        const std::size_t end = text.find(';', start);
        if ((end == std::string_view::npos) != (i + 1 == parts.size())) {
            return std::nullopt;
        }
        parts[i] = text.substr(start, end - start);
        start = end + 1;
    }
    return parts;
}

std::optional<std::vector<RecordEntry>> decodeEntries(std::string_view text) {
    std::vector<RecordEntry> entries;
    while (!text.empty()) {
        if (text.front() == 's') {
            const std::size_t end = text.find('.');
            const auto seconds =
                end == std::string_view::npos ? std::nullopt : parse(text.substr(1, end - 1), 10);
            if (!seconds) {
                return std::nullopt;
            }
            entries.push_back({RecordEntry::clockRead, *seconds});
            text.remove_prefix(end + 1);
            continue;
        }
        const auto code = text.size() < 2 ? std::nullopt : parse(text.substr(0, 2), 16);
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
            out += 's';
            appendDecimal(out, e.value);
            out += '.';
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
        hash(text.substr(last + 1)) != fnv1a(text.substr(0, last))) {
        return {};
    }
    const auto parts = fields(text.substr(0, last));
    if (!parts) {
        return {};
    }
    if ((*parts)[0] != format || (*parts)[1] != build) {
        return {std::nullopt, RecordEnd::foreignBuild};
    }
    MatchRecord record;
    if ((*parts)[2] != "-") {
        record.frame = hash((*parts)[2]);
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
