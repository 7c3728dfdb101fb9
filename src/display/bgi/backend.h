// The small interface between the graphics layer and a platform (window, headless, browser).
#pragma once

#include "display/bgi/key_queue.h"

#include <cstdint>
#include <string>

struct Framebuffer;

class Backend {
  public:
    static constexpr std::uint64_t forever = UINT64_MAX;

    virtual ~Backend() = default;
    // Returns grOk or a graphresult() error code; `error` may receive detail for the message.
    virtual int open(std::string& error) = 0;
    // Shows the frame; never waits for the display.
    virtual void present(const Framebuffer& frame) = 0;
    // Blocks until a key is queued or the clock reaches `deadline` (ms), queuing typed keys and
    // keeping the display alive meanwhile. With `forever` it returns only once a key is queued.
    virtual void wait(std::uint64_t deadline, KeyQueue& keys) = 0;
    // Milliseconds since an arbitrary start.
    virtual std::uint64_t now() = 0;
};

// The backend initgraph() uses when none was installed: the platform's own.
Backend& defaultBackend();
// The key getch() reads while graphics are not open, from the platform's text console; 0 when
// there is none to read from. It never waits on a console that cannot give a key.
int consoleKey();
// Installs the backend for the next initgraph(); tests install a headless one.
void useBackend(Backend* backend);
