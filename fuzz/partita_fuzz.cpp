// Key streams through the whole program on the headless backend, checked at every wait. The
// first byte picks the clock second the shuffle seeds from; the others are the keys, every code
// 0-255, a 0 starting a pair. libFuzzer reports any exit() as a failure: the program may end
// only at the farewell screen, where the checked backend stops it.
#include "partite.h"
#include "support/checked_backend.h"
#include "support/fixed_clock.h"
#include "support/partita.h"

#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    setClock(data[0]);
    // Dealt before the program starts, so the checks hold from the name entry on; the program's
    // own set-up deals afresh.
    Gioco g{};
    partita::setUpMatch(g, 1);
    CheckedBackend backend(g);
    backend.type(std::string(data + 1, data + size));
    useBackend(&backend);
    try {
        partite(g);
    } catch (const FarewellReached&) {
    } catch (const std::runtime_error&) {
        // The keys have run out: the program waits for the next one.
    }
    useBackend(nullptr);
    return 0;
}
