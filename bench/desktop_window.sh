#!/usr/bin/env bash
# The desktop window's costs at window scales 1 to 4, for this tree's build and for a baseline
# commit built alongside (default: main; in $BENCH_BASELINE_DIR, default build-bench-baseline/),
# each on an Xvfb of its own screen size (-noreset): start-up to the name-entry frame, its peak
# memory and SDL's share of it (bench_startup with present_clock preloaded), and one glide frame's
# present, the glide against 840 ms and the CPU while waiting (bench_sdl_timing, built from this
# tree's source in both builds); then the timing benchmark fullscreen, with openbox to grant it,
# on screens that whole factors fit badly.
# Beside the glides, at each scale, a bare SDL program that shows the same changed rectangles as
# often (bench_bare_sdl_glide, in a window of the game's size): each build's CPU during a glide,
# its own and the X server's together, as a ratio to the bare program's (medians; at most 3).
#   bench/desktop_window.sh [BUILD_DIR] [BASELINE_COMMIT] [RUNS] [PARTS]
# PARTS: "scales", "fullscreen" or both (the default). Prints one line per figure: build, scale
# (or the fullscreen screen's size), figure, minimum, median, maximum.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
baseline_commit=${2:-main}
runs=${3:-9}
parts=${4:-scales fullscreen}
source tests/support/shell.bash
source bench/support/figures.bash
test_setup

# The baseline: its own sources with this tree's timing benchmark.
base=${BENCH_BASELINE_DIR:-build-bench-baseline}
build_baseline "$baseline_commit" "$base" "tarpolino bench_sdl_timing"
cmake --build "$build" -j5 --target tarpolino bench_sdl_timing bench_startup present_clock \
    bench_bare_sdl_glide >/dev/null

# A UTF-8 locale, as on a desktop: the X input method then reads the big Compose table.
export LANG=C.UTF-8
screens=(1024x768 1280x1024 2560x1600 3840x2160)
for scale in 1 2 3 4; do
    [[ " $parts " = *" scales "* ]] || break
    start_xvfb "${screens[scale - 1]}"
    for which in new baseline; do
        if [ "$which" = new ]; then dir=$build; else dir=$base/build; fi
        "$build/bench_startup" "$build/libpresent_clock.so" "$runs" "$dir/tarpolino" \
            >"$work/startup"
        XCOMPOSEFILE=/dev/null "$build/bench_startup" "$build/libpresent_clock.so" "$runs" \
            "$dir/tarpolino" >"$work/startup-nocompose"
        echo "$which $scale exec_to_name_entry_ms $(awk '{ print $1 }' "$work/startup" | stats)"
        echo "$which $scale exec_to_first_constructor_ms $(awk '{ print $2 }' "$work/startup" | stats)"
        echo "$which $scale sdl_init_ms $(awk '{ print $3 }' "$work/startup" | stats)"
        echo "$which $scale sdl_init_ms_without_compose $(awk '{ print $3 }' "$work/startup-nocompose" | stats)"
        echo "$which $scale create_renderer_ms $(awk '{ print $4 }' "$work/startup" | stats)"
        echo "$which $scale vmhwm_mib $(awk '{ print $5 / 1024 }' "$work/startup" | stats)"
        BENCH_SERVER_PIDS=${xvfb_servers[-1]%%|*} "$dir/bench_sdl_timing" >"$work/timing-$which"
        grep -v '^window' "$work/timing-$which" | sed "s/^/$which $scale /"
    done
    read -r width height < <(window_of "$work/timing-new")
    BENCH_SERVER_PIDS=${xvfb_servers[-1]%%|*} "$build/bench_bare_sdl_glide" "$width" "$height" \
        >"$work/bare"
    sed "s/^/bare $scale /" "$work/bare"
    for which in new baseline; do
        echo "$which $scale glide_cpu_ratio_to_bare $(glide_cpu_ratio "$work/timing-$which" "$work/bare")"
    done
    stop_xvfb
done

# Fullscreen: 1366 x 768 (sharp 1024 x 768), 2880 x 1800 (sharp at 3.75), 1920 x 1080 (scale 2).
for screen in 1366x768 2880x1800 1920x1080; do
    [[ " $parts " = *" fullscreen "* ]] || break
    start_xvfb "$screen"
    openbox --sm-disable >/dev/null 2>&1 &
    wm_pid=$!
    sleep 1
    for which in new baseline; do
        if [ "$which" = new ]; then dir=$build; else dir=$base/build; fi
        for run in 1 2 3; do
            "$dir/bench_sdl_timing" --fullscreen | sed "s/^/$which $screen run$run /"
        done
    done
    kill_tree "$wm_pid"
    stop_xvfb
done
