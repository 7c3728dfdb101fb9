#include "display/bgi/jhf_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace {

// Read only, with the flags of the platforms that have them: no line-end translation (Windows);
// no wait for a FIFO's writer and no terminal taken over (POSIX).
constexpr int openFlags = O_RDONLY
#ifdef O_BINARY
                          | O_BINARY
#endif
#ifdef O_NONBLOCK
                          | O_NONBLOCK | O_NOCTTY | O_CLOEXEC
#endif
    ;

// Closes a file whose read failed, errno left with the reason.
JhfStatus unreadable(int fd) {
    const int reason = errno;
    close(fd);
    errno = reason;
    return JhfStatus::unreadable;
}

constexpr char origin = 'R';
// The Hershey grid's baseline lies 9 units below its origin.
constexpr int baseline = 9;

// Walks the text, skipping the line breaks inside a glyph's vertices.
class Cursor {
  public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }

    // Nothing but blank lines left, as editors often leave at the end of a file.
    bool onlyBlankLinesLeft() const {
        return text_.find_first_not_of(" \t\r\n", pos_) == std::string_view::npos;
    }

    // A right-aligned decimal field of `width` characters.
    std::optional<int> number(std::size_t width) {
        if (text_.size() - pos_ < width) {
            return std::nullopt;
        }
        const std::string_view field = text_.substr(pos_, width);
        pos_ += width;
        const std::size_t digits = field.find_first_not_of(' ');
        if (digits == std::string_view::npos) {
            return std::nullopt;
        }
        int value = 0;
        for (const char c : field.substr(digits)) {
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            value = value * 10 + (c - '0');
        }
        return value;
    }

    // The next vertex character, a long glyph's line breaks passed over.
    std::optional<char> vertexChar() {
        while (!atEnd() && isLineBreak(text_[pos_])) {
            ++pos_;
        }
        if (atEnd()) {
            return std::nullopt;
        }
        return text_[pos_++];
    }

    // The glyph's line must end here: at a line break or the end of the text.
    bool endOfLine() {
        if (atEnd()) {
            return true;
        }
        if (text_[pos_] == '\r') {
            ++pos_;
        }
        if (atEnd() || text_[pos_] != '\n') {
            return false;
        }
        ++pos_;
        return true;
    }

  private:
    static bool isLineBreak(char c) { return c == '\n' || c == '\r'; }

    std::string_view text_;
    std::size_t pos_ = 0;
};

std::optional<int> coordinate(char c) {
    const int value = c - origin;
    if (value < -jhfMaxCoordinate || value > jhfMaxCoordinate) {
        return std::nullopt;
    }
    return value;
}

bool parseGlyph(Cursor& in, JhfGlyph& glyph) {
    const std::optional<int> number = in.number(5);
    const std::optional<int> count = in.number(3);
    if (!number || !count || *count < 1 || *count > jhfMaxVertices) {
        return false;
    }
    std::optional<char> pair[2];
    pair[0] = in.vertexChar();
    pair[1] = in.vertexChar();
    if (!pair[0] || !pair[1]) {
        return false;
    }
    const std::optional<int> left = coordinate(*pair[0]);
    const std::optional<int> right = coordinate(*pair[1]);
    if (!left || !right || *left > *right) {
        return false;
    }
    glyph.width = *right - *left;
    glyph.strokes.clear();
    bool penUp = true;
    for (int i = 1; i < *count; ++i) {
        pair[0] = in.vertexChar();
        pair[1] = in.vertexChar();
        if (!pair[0] || !pair[1]) {
            return false;
        }
        if (*pair[0] == ' ' && *pair[1] == origin) {
            penUp = true;
            continue;
        }
        const std::optional<int> x = coordinate(*pair[0]);
        const std::optional<int> y = coordinate(*pair[1]);
        if (!x || !y) {
            return false;
        }
        if (penUp) {
            glyph.strokes.emplace_back();
            penUp = false;
        }
        glyph.strokes.back().push_back({*x - *left, baseline - *y});
    }
    return in.endOfLine();
}

} // namespace

bool parseJhf(std::string_view text, JhfFont& font) {
    if (text.size() > jhfMaxFileSize) {
        return false;
    }
    Cursor in(text);
    int glyphs = 0;
    JhfGlyph extra;
    while (!in.onlyBlankLinesLeft()) {
        if (glyphs == jhfMaxGlyphs) {
            return false;
        }
        JhfGlyph& glyph = glyphs < jhfGlyphCount ? font.glyphs[glyphs] : extra;
        if (!parseGlyph(in, glyph)) {
            return false;
        }
        ++glyphs;
    }
    return glyphs >= jhfGlyphCount;
}

JhfStatus readJhfFile(const std::string& path, JhfFont& font) {
    // A FIFO or a device would keep the open or the reads waiting: the file's type is checked
    // before anything is read from it.
    const int fd = open(path.c_str(), openFlags);
    if (fd < 0) {
        const int reason = errno;
        if (reason == ENOENT || reason == ENOTDIR) {
            return JhfStatus::missing;
        }
        // Some files cannot be opened for their type alone (a socket; a directory on Windows).
        struct stat st {};
        const bool irregular = stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
        errno = reason;
        return irregular ? JhfStatus::invalid : JhfStatus::unreadable;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        return unreadable(fd);
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        return JhfStatus::invalid;
    }
    // One byte past the limit tells an oversized file from one that just fits.
    std::string text(jhfMaxFileSize + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const auto n = read(fd, text.data() + got, static_cast<unsigned>(text.size() - got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return unreadable(fd);
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    close(fd);
    text.resize(got);
    return parseJhf(text, font) ? JhfStatus::ok : JhfStatus::invalid;
}
