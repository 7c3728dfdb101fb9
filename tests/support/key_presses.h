// The table of key presses every backend must turn into the same codes:
// tests/display/ports/common/key_presses.tsv, which the browser tests read as well.
#pragma once

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

struct KeyPressCase {
    std::string name;
    bool sdl = false;
    bool web = false;
    // KeyboardEvent.code of the key; none for text that comes alone.
    std::optional<std::string> code;
    std::vector<std::string> modifiers;
    std::optional<std::string> key;
    std::optional<std::string> text;
    std::vector<int> codes;

    // The comparison is exact, so case matters.
    bool holds(const std::string& modifier) const {
        for (const std::string& m : modifiers) {
            if (m == modifier) {
                return true;
            }
        }
        return false;
    }
};

namespace key_presses_detail {

// A lone "-" means no value, while an empty column gives an empty string. A backslash escapes the
// next character: r, t and b give control characters, x takes two hex digits, and any other
// character stands for itself, so a literal minus is written "\-". A backslash at the very end is
// kept.
inline std::optional<std::string> field(const std::string& raw) {
    if (raw == "-") {
        return std::nullopt;
    }
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            out += raw[i];
            continue;
        }
        const char e = raw[++i];
        if (e == 'x') {
            // For "\x1b" the digits "1b" give 27. The index stands on the x here, so adding 2
            // leaves it on the last digit and the loop's own step moves past it.
            out += static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += e == 'r' ? '\r' : e == 't' ? '\t' : e == 'b' ? '\b' : e;
        }
    }
    return out;
}

// Splits at white space and drops each "-", so a column holding only "-" gives an empty list.
inline std::vector<std::string> words(const std::string& raw) {
    std::vector<std::string> out;
    std::istringstream in(raw);
    for (std::string w; in >> w;) {
        if (w != "-") {
            out.push_back(w);
        }
    }
    return out;
}

} // namespace key_presses_detail

inline std::vector<KeyPressCase> keyPresses() {
    using namespace key_presses_detail;
    std::ifstream file(TARPOLINO_TEST_DIR "/display/ports/common/key_presses.tsv");
    if (!file) {
        throw std::runtime_error("cannot read key_presses.tsv");
    }
    std::vector<KeyPressCase> cases;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> cols;
        std::istringstream in(line);
        // getline yields nothing after a final tab, so a row whose last column is empty counts 6
        // columns and is refused below; "-" keeps the column.
        for (std::string col; std::getline(in, col, '\t');) {
            cols.push_back(col);
        }
        if (cols.size() != 7) {
            throw std::runtime_error("key_presses.tsv: not 7 columns: " + line);
        }
        KeyPressCase c;
        c.name = cols[0];
        // Each flag is cleared only by the other backend's name, so any third word in this column
        // sets both.
        c.sdl = cols[1] != "web";
        c.web = cols[1] != "sdl";
        c.code = field(cols[2]);
        c.modifiers = words(cols[3]);
        c.key = field(cols[4]);
        c.text = field(cols[5]);
        for (const std::string& w : words(cols[6])) {
            c.codes.push_back(std::stoi(w));
        }
        cases.push_back(c);
    }
    return cases;
}
