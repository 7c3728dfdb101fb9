// The headless backend checking the program as it runs. At every wait the game must be
// consistent: each move is followed by one (the computer's pause, the human's questions, the
// final table's pause), and so is every screen. The farewell screen, the one way out, ends the
// run: its wait for a key throws FarewellReached instead of letting the program exit.
#pragma once

#include "consistency.h"
#include "farewell.h"

#include "display/ports/headless/headless_backend.h"

#include <cstdio>
#include <cstdlib>
#include <string>

struct FarewellReached {};

class CheckedBackend : public HeadlessBackend {
  public:
    explicit CheckedBackend(const Gioco& g) : game_(g) {
        onPresent = [this](const Framebuffer& frame) { farewell_ = showsFarewell(frame); };
    }

    // An inconsistent game aborts with what is wrong, for a fuzzer or a test alike.
    void waitForEvents(std::uint64_t deadline) override {
        const std::string wrong = partita::inconsistency(game_);
        if (!wrong.empty()) {
            std::fprintf(stderr, "inconsistent game: %s\n", wrong.c_str());
            std::abort();
        }
        if (farewell_) {
            throw FarewellReached{};
        }
        HeadlessBackend::waitForEvents(deadline);
    }

  protected:
    const Gioco& game_;

  private:
    bool farewell_ = false;
};
