// Cost of one animation frame's text: the winner's name and the title, drawn and erased.
#include "display/bgi/stroked_font.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void drawAndErase(benchmark::State& state, int font, int size, int x, int y, const char* text) {
    // The fonts load before the loop, so their cost stays out of the timing.
    if (!loadStrokedFonts(TARPOLINO_FONT_DIR)) {
        state.SkipWithError("fonts not found");
        return;
    }
    auto fb = std::make_unique<Framebuffer>();
    for (auto _ : state) {
        drawStrokedText(*fb, font, size, x, y, text, 14);
        // Colour 0 over the same strokes clears what colour 14 drew, so each pass starts from the
        // same frame and times two drawings.
        drawStrokedText(*fb, font, size, x, y, text, 0);
        benchmark::DoNotOptimize(fb->pixels.data());
    }
}

void winnerName(benchmark::State& state) {
    // Twelve copies of one letter at size 8: few but large strokes, where rulesLine draws many
    // small ones.
    drawAndErase(state, 7, 8, 30, 300, "MMMMMMMMMMMM");
}
void title(benchmark::State& state) {
    drawAndErase(state, 7, 6, 135, 1, "Il Tarpolino");
}
void rulesLine(benchmark::State& state) {
    drawAndErase(state, 6, 1, 10, 90,
                 "Quando dal menu si sceglie l'opzione 3(Gioca) viene visualizzato il tavolo di "
                 "gioco.");
}

} // namespace

BENCHMARK(winnerName);
BENCHMARK(title);
BENCHMARK(rulesLine);
BENCHMARK_MAIN();
