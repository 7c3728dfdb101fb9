// Whole matches played by the rules alone, with no drawing.
#include "../tests/support/partita.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

void wholeMatches(benchmark::State& state) {
    // Seeds run 1, 2, 3 and so on and the choices come from one fixed stream, so a repeated run of
    // the same length plays the same matches.
    unsigned seed = 0;
    std::mt19937 human(1);
    for (auto _ : state) {
        Gioco g{};
        partita::playMatch(
            g, ++seed,
            [&](const Gioco&, const partita::AllowedMoves& allowed) {
                // Both bounds are inclusive: with 3 moves allowed this picks 0, 1 or 2, so n must
                // be at least 1.
                return std::uniform_int_distribution<int>(0, allowed.n - 1)(human);
            },
            [](const Gioco&, partita::Event, int, const MossaScelta*) {});
        benchmark::DoNotOptimize(g);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(wholeMatches);

} // namespace

BENCHMARK_MAIN();
