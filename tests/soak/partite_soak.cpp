// A thousand whole matches with random keys through the real screens, checked at every wait,
// with the heap as full after the last match as after the tenth.
#include "partite.h"
#include "support/checked_backend.h"
#include "support/fixed_clock.h"
#include "support/partita.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <random>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's allocator, whose header GCC does not ship.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes handed out by the allocator and not yet freed.
std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

std::size_t residentKiB() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

struct Sample {
    std::size_t heap;
    std::size_t residentKiB;
};

// Types a random key whenever the program waits for one, Esc never until `matches` have been
// played; every match is dealt from a clock second drawn from the same generator.
class RandomPlayer : public CheckedBackend {
  public:
    RandomPlayer(const Gioco& g, unsigned seed, int matches)
        : CheckedBackend(g), random_(seed), matches_(matches) {
        setClock(random_());
    }

    void waitForEvents(std::uint64_t deadline) override {
        const bool over = game_.mazzo.n == 0 && game_.giocatore[0].carte.n == 0 &&
                          game_.giocatore[1].carte.n == 0;
        if (over && !over_) {
            ended();
        }
        over_ = over;
        if (deadline == forever && scriptLeft() == 0) {
            typeKey();
        }
        CheckedBackend::waitForEvents(deadline);
    }

    // Keeps nothing of what the program says, shows beside the picture or reads: the heap
    // measured is the program's own.
    void speak(const std::string& /*sentence*/, Speech /*kind*/) override {}
    void offerKeys(std::span<const OfferedKey> /*keys*/) override {}
    void showCaption(const std::string& /*line*/, Caption /*kind*/) override {}
    void clearCaptions() override {}
    void showTextEntry(const std::string& /*typed*/) override {}
    void endTextEntry() override {}

    int played = 0;
    Sample atTenth{};
    Sample atLast{};

  private:
    void ended() {
        ++played;
        setClock(random_());
        clearSleeps();
        if (played == 10) {
            atTenth = {heapInUse(), residentKiB()};
        }
        if (played == matches_) {
            atLast = {heapInUse(), residentKiB()};
        }
    }

    // Mostly the keys the questions take, so that matches move on; otherwise any code but Esc,
    // and now and then a key that comes as a pair.
    void typeKey() {
        if (played == matches_) {
            type({27});
            return;
        }
        const int kind = pick(0, 9);
        if (kind < 7) {
            type({"123MTL"[pick(0, 5)]});
        } else if (kind < 9) {
            type({anyButEsc(1)});
        } else {
            type({0, anyButEsc(0)}); // a pair's code is judged as typed: 27 would be Esc
        }
    }

    int anyButEsc(int lowest) {
        const int code = pick(lowest, 254);
        return code < 27 ? code : code + 1;
    }

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    std::mt19937 random_;
    int matches_;
    bool over_ = false;
};

// The program ends by exit(); here that may only happen by a fault, which must not pass.
bool playing = false;

TEST(Soak, AThousandMatchesWithRandomKeysKeepTheGameAndTheHeapSteady) {
    std::atexit([] {
        if (playing) {
            std::fputs("the program exited during the soak\n", stderr);
            std::_Exit(1);
        }
    });
    constexpr int matches = 1000;
    Gioco g{};
    partita::setUpMatch(g, 1);
    RandomPlayer player(g, 20261222, matches);
    useBackend(&player);
    playing = true;
    EXPECT_THROW(partite(g), FarewellReached) << "Esc after the last match leads to the farewell";
    playing = false;
    useBackend(nullptr);

    EXPECT_EQ(player.played, matches);
    std::printf("heap in use after match 10: %zu bytes, after match %d: %zu bytes\n",
                player.atTenth.heap, matches, player.atLast.heap);
    std::printf("resident after match 10: %zu KiB, after match %d: %zu KiB\n",
                player.atTenth.residentKiB, matches, player.atLast.residentKiB);
    // The program allocates nothing during play; a leak of one block a match would show here.
    EXPECT_LE(player.atLast.heap, player.atTenth.heap + 1024);
}

} // namespace
