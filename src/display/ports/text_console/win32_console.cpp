#include "display/bgi/backend.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

namespace {
// Standard output as it was (-1 when there was none), and the pipe's end that holds what was
// written since.
int savedStdout = -1;
int captured = -1;

// Puts standard output back, which closes the pipe's last writing end, so reads of it end; true
// when there was one.
bool restoreStdout() {
    std::fflush(stdout);
    if (savedStdout < 0) {
        _close(1);
        return false;
    }
    _dup2(savedStdout, 1);
    _close(savedStdout);
    savedStdout = -1;
    return true;
}
} // namespace

// A program started from the desktop has no console to write to: what it writes from now on is
// kept, and shown when it asks for a key.
void openTextConsole() {
    int ends[2];
    if (captured >= 0 || _pipe(ends, 1 << 16, _O_BINARY) != 0) {
        return;
    }
    std::fflush(stdout);
    savedStdout = _dup(1);
    _dup2(ends[1], 1);
    _close(ends[1]);
    captured = ends[0];
}

void closeTextConsole() {
    if (captured < 0) {
        return;
    }
    restoreStdout();
    _close(captured);
    captured = -1;
}

// The text written since in a message box; its button is the key.
int textConsoleKey() {
    if (captured < 0) {
        return 0;
    }
    const bool hadStdout = restoreStdout();
    std::string text;
    char chunk[512];
    for (int got; (got = _read(captured, chunk, sizeof chunk)) > 0;) {
        text.append(chunk, static_cast<std::size_t>(got));
    }
    _close(captured);
    captured = -1;
    // Started from a console, a script or a test, the text goes there as well.
    if (hadStdout) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }
    defaultBackend().showMessageBox(text.c_str());
    return '\r';
}
