#!/usr/bin/env bash
# The Win32 window's glide under Wine, for this tree's Windows build and a baseline commit's built
# beside it (default: main; in $BENCH_BASELINE_DIR, default build-win-bench-baseline/, with this
# tree's timing benchmark), against a bare Win32 program that shows the same changed rectangles as
# often (bench_bare_win32_glide.exe, in a window of the game's size): on an Xvfb of 1600 x 1200
# (scale 2, no window manager), one wineserver kept for the whole run, RUNS rounds of the three in
# turn. Each program's CPU is its own Linux process's and the servers' (the wineserver and Xvfb,
# all their threads) over each glide; bench_windows_timing.exe prints the glides, presents and
# waits as bench_sdl_timing does.
#   bench/windows_window.sh [BUILD_WIN] [BASELINE_COMMIT] [RUNS]
# Prints each round's lines (build, round, figure, minimum, median, maximum), then over the rounds
# each build's glide CPU, program and servers together, as a ratio to the bare program's
# (minimum, median, maximum of the rounds' ratios of medians; at most 3).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-win}
baseline_commit=${2:-main}
runs=${3:-5}
source tests/support/shell.bash
source tests/support/wine.bash
source bench/support/figures.bash
test_setup

base=${BENCH_BASELINE_DIR:-build-win-bench-baseline}
mkdir -p "$base"
build_baseline "$baseline_commit" "$base" bench_windows_timing \
    "-DCMAKE_TOOLCHAIN_FILE=$(realpath "$base")/src/cmake/mingw-w64-x86_64.cmake" \
    "-DTARPOLINO_ICON_TOOL=$(realpath "$build-host")/icona"
cmake --build "$build" -j5 --target bench_windows_timing bench_bare_win32_glide >/dev/null

start_xvfb 1600x1200
use_wine "$build"
at_exit end_wine
"$WINESERVER" -p
servers="$(wine_server_pid) ${xvfb_servers[-1]%%|*}"
export BENCH_SERVER_PIDS=$servers
wine=$(wine_binary "$build")
# PROGRAM ARGUMENTS...: under Wine, the program told its Linux process id, which Wine keeps.
own_run() {
    bash -c 'export BENCH_OWN_PID=$$; exec "$0" "$@"' "$wine" "$@"
}
for round in $(seq "$runs"); do
    for which in new baseline; do
        if [ "$which" = new ]; then dir=$build; else dir=$base/build; fi
        own_run "$dir/bench_windows_timing.exe" >"$work/timing-$which"
        grep -v '^window' "$work/timing-$which" | sed "s/^/$which $round /"
    done
    read -r width height < <(window_of "$work/timing-new")
    own_run "$build/bench_bare_win32_glide.exe" "$width" "$height" >"$work/bare"
    sed "s/^/bare $round /" "$work/bare"
    for which in new baseline; do
        glide_cpu_ratio "$work/timing-$which" "$work/bare" >>"$work/ratios-$which"
    done
done
for which in new baseline; do
    echo "$which all glide_cpu_ratio_to_bare $(stats <"$work/ratios-$which")"
done
