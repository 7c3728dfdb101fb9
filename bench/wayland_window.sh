#!/usr/bin/env bash
# The desktop window's costs on a Wayland compositor beside X11, at window scales 1 to 4: the
# same figures as bench/desktop_window.sh (start-up to the name-entry frame and its peak memory
# with present_clock preloaded; one glide frame's present, the glide against 840 ms, the CPU
# while waiting), for this tree's build and a baseline commit's built alongside (default: main; in
# $BENCH_BASELINE_DIR, default build-bench-baseline/, with this tree's timing benchmark), in turn,
# once with the game on weston (x11 backend, pixman renderer, kiosk shell, no DISPLAY for the
# game) and once straight on the Xvfb that weston's output is shown in (1024 x 768 to 3840 x 2160
# screens, as desktop_window.sh uses). Beside the glides, on each display, the bare SDL program
# (bench_bare_sdl_glide) in a window of the game's size: each build's glide CPU, the game's and
# the display's (Xvfb; on Wayland weston and Xvfb) as a ratio to the bare program's (medians; at
# most 3).
#   bench/wayland_window.sh [BUILD_DIR] [BASELINE_COMMIT] [RUNS]
# Prints one line per figure: display, scale, build (or "bare"), figure, minimum, median, maximum.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
baseline_commit=${2:-main}
runs=${3:-9}
source tests/support/shell.bash
source tests/support/weston.bash
source bench/support/figures.bash
test_setup
base=${BENCH_BASELINE_DIR:-build-bench-baseline}
build_baseline "$baseline_commit" "$base" "tarpolino bench_sdl_timing"
cmake --build "$build" -j5 --target tarpolino bench_sdl_timing bench_startup present_clock \
    bench_bare_sdl_glide >/dev/null

export LANG=C.UTF-8
screens=(1024x768 1280x1024 2560x1600 3840x2160)
for scale in 1 2 3 4; do
    start_xvfb "${screens[scale - 1]}"
    for display in x11 wayland; do
        run=()
        server=${xvfb_servers[-1]%%|*}
        if [ "$display" = wayland ]; then
            read -r width height <<<"${screens[scale - 1]/x/ }"
            start_weston "$width" "$height"
            run=(env -u DISPLAY)
            server="$weston_pid $server"
        fi
        for which in new baseline; do
            if [ "$which" = new ]; then dir=$build; else dir=$base/build; fi
            "${run[@]}" "$build/bench_startup" "$build/libpresent_clock.so" "$runs" \
                "$dir/tarpolino" >"$work/startup"
            echo "$display $scale $which exec_to_name_entry_ms $(awk '{ print $1 }' "$work/startup" | stats)"
            echo "$display $scale $which sdl_init_ms $(awk '{ print $3 }' "$work/startup" | stats)"
            echo "$display $scale $which vmhwm_mib $(awk '{ print $5 / 1024 }' "$work/startup" | stats)"
            BENCH_SERVER_PIDS=$server "${run[@]}" "$dir/bench_sdl_timing" >"$work/timing-$which"
            grep -v '^window' "$work/timing-$which" | sed "s/^/$display $scale $which /"
        done
        read -r width height < <(window_of "$work/timing-new")
        BENCH_SERVER_PIDS=$server "${run[@]}" "$build/bench_bare_sdl_glide" "$width" "$height" \
            >"$work/bare"
        sed "s/^/$display $scale bare /" "$work/bare"
        for which in new baseline; do
            echo "$display $scale $which glide_cpu_ratio_to_bare" \
                "$(glide_cpu_ratio "$work/timing-$which" "$work/bare")"
        done
        stop_weston
    done
    stop_xvfb
done
