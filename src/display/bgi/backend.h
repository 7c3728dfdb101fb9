// What a port gives the graphics layer, and all it gives: a new platform fills in this class,
// defaultBackend() and the three text console calls below, and nothing else; one with a window
// fills in as well one of the presenter's two contracts (display/ports/common/presenter.h), which
// put given pixels on given rectangles of it, and hands each frame to that contract's presenter,
// which decides what is shown where. docs/ports.md lists every piece a window port adds. Display
// loss and the start-up message box each take one route, the Input's and showMessageBox below, on
// every platform. The policy around them (when a frame is shown, how a wait reaches its deadline,
// what the window chords and a closed window do) is the layer's own, in waits.cpp and
// graph_init.cpp, the same for every port. The ports are the folders of display/ports/: sdl
// (Linux), win32, web, and headless for the tests and tools; display/ports/text_console/ holds each
// platform's text console, display/ports/speech/ each platform's speech service.
#pragma once

#include "display/bgi/key_queue.h"
#include "display/bgi/match_record.h"
#include "display/bgi/speech.h"
#include "display/bgi/tap_areas.h"

#include <cstdint>
#include <optional>
#include <string>

struct Framebuffer;
class Backend;

// The window's own chords, never keys of the program's (keymap.h tells them on every platform).
enum class WindowChord {
    none,
    // Fullscreen if windowed, windowed if fullscreen.
    fullscreen,
    // The question the program waits on said again, with the table as it stands.
    repeatQuestion,
    // The port's own speech on if off, off if on.
    toggleSpeech,
};

// What collecting events hands the layer: typed keys go into `keys` (through the shared key
// table, keymap.h, and code page 437, cp437.h); the platform's own events are reported here.
class Input {
  public:
    Input(KeyQueue& queue, Backend& backend) : keys(queue), backend_(backend) {}

    KeyQueue& keys;
    // A window chord pressed: it does what it names, though not for the repeats of a key held
    // down.
    void chord(WindowChord chord, bool repeat);
    // The user closed the window, or another program destroyed it: the program ends with status
    // 0. Static for what learns of it outside collectEvents (a window procedure, an X error).
    [[noreturn]] static void closed();
    // The connection to the display failed (`why`, one line): said on standard error, and the
    // program ends at once with status 1, with nothing torn down, which would wait on the dead
    // connection.
    [[noreturn]] static void displayLost(const char* why);

  private:
    Backend& backend_;
};

class Backend {
  public:
    static constexpr std::uint64_t forever = UINT64_MAX;

    virtual ~Backend() = default;
    // Makes the window (canvas, ...) ready to show 640 x 480 frames, and shows nothing yet:
    // initgraph presents the first frame itself. Returns grOk or a graphresult() error code;
    // `error` may receive detail for the message.
    virtual int open(std::string& error) = 0;
    // Shows the frame; never waits for the display.
    virtual void present(const Framebuffer& frame) = 0;
    // Handles every event already pending, without waiting: typed keys into `input.keys`, the
    // window chords and a closed window reported to `input`, exposes and resizes repainted.
    virtual void collectEvents(Input& input) = 0;
    // Returns once an event is pending or the clock reaches `deadline` (ms, now()'s clock), or
    // with `forever` once an event is pending. Coarse: it may end a little late, or early.
    virtual void waitForEvents(std::uint64_t deadline) = 0;
    // Returns when the clock reaches `deadline`, as precisely as the platform can: the last
    // stretch of a wait, a few ms at most. Events may wait meanwhile.
    virtual void sleepPrecisely(std::uint64_t deadline) = 0;
    // waitForEvents(deadline) and then, if no event is pending by then, sleepPrecisely(end), as
    // one wait: for a port where each wait costs much (the page suspends the program for each).
    // By default the first alone, and the layer sleeps the rest with sleepPrecisely.
    virtual void waitForEventsThenSleep(std::uint64_t deadline, std::uint64_t /*end*/) {
        waitForEvents(deadline);
    }
    // Milliseconds since an arbitrary start.
    virtual std::uint64_t now() = 0;
    // Fullscreen if windowed, windowed if fullscreen; the frame shown again to fit.
    virtual void toggleFullscreen() = 0;
    // Hands a sentence, in UTF-8, to the platform's speech or screen reader (speech.h); never
    // waits. By default the port says nothing.
    virtual void speak(const std::string& /*sentence*/, Speech /*kind*/) {}
    // The player's speech chord: speech on if off, off if on; nothing where the port has no
    // speech of its own to turn (the page's screen reader is the player's).
    virtual void toggleSpeech() {}
    // The places a tap answers with a key (tap_areas.h), in frame pixels; by default the port has
    // no pointer of its own to map.
    virtual void setTapAreas(std::span<const TapArea> /*areas*/) {}
    // The line the program reads and what it holds so far, in UTF-8, and its end (text_entry.h);
    // by default the port's keyboard is always there.
    virtual void showTextEntry(const std::string& /*typed*/) {}
    virtual void endTextEntry() {}
    // Shows the message of a start-up that failed where a user with no terminal sees it, in a
    // box whose button stands for the key; false where the platform has no such box. Called by
    // the text console before open() or after it failed.
    virtual bool showMessageBox(const char* /*text*/) { return false; }
    // The record of the run (match_record.h), kept past the process where the platform may end
    // it on its own: the page's tab is discarded, reloaded or closed by mistake. The kept one, ""
    // for none, or nothing where the port keeps none (a window's run ends with its process).
    virtual std::optional<std::string> keptRecord() { return std::nullopt; }
    // Kept in place of the one before, as each key is read and as each question waits.
    virtual void keepRecord(const std::string& /*record*/) {}
    // Given up, and why: the port says so where the player did not end the run.
    virtual void dropRecord(RecordEnd /*why*/) {}
};

// The platform's own backend, which initgraph() uses when none was installed.
Backend& defaultBackend();
// Installs the backend for the next initgraph(); tests install a headless one.
void useBackend(Backend* backend);

// The text console the program falls back on when graphics cannot start: each port has its
// own (the terminal, a message box, the page).
// Called by initgraph when it fails, before the program writes its message to standard output.
void openTextConsole();
// Called by initgraph when graphics start: a console that an earlier failure opened is given up.
void closeTextConsole();
// One key from the text console, without echo; 0 at once when there is none to be had.
int textConsoleKey();
