// The shared scaler alone, into memory: the whole frame and one glide frame's changed area (the
// winner screen's size-6 text moved by a pixel), at whole and sharp placements.
//   build/bench_frame_scaler
#include "display/ports/common/frame_scaler.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void drawFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const bool whole = state.range(2) != 0;
    Framebuffer frame;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        frame.pixels[i] = static_cast<std::uint8_t>((i / 7 + i / 640 / 5) % 16);
    }
    const FramePlacement at = placeFrame(width, height);
    std::vector<std::uint32_t> window(static_cast<std::size_t>(width) * height);
    const PixelBuffer target{window.data(), width * 4, width, height, PixelFormat::xrgb()};
    const FrameArea area = whole ? FrameArea{0, 0, Framebuffer::width, Framebuffer::height}
                                 : FrameArea{30, 300, 6 * 8 * 6 + 1, 8 * 6};
    FrameScaler scaler;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scaler.draw(frame, area, at, target));
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(at.width) + "x" + std::to_string(at.height) +
                   (at.sharp ? " sharp" : " whole"));
}

} // namespace

BENCHMARK(drawFrame)
    ->ArgNames({"width", "height", "whole_frame"})
    ->ArgsProduct({{1366}, {768}, {0, 1}})
    ->ArgsProduct({{2880}, {1800}, {0, 1}})
    ->ArgsProduct({{1280}, {960}, {0, 1}})
    ->ArgsProduct({{2560}, {1920}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
