#!/usr/bin/env bash
# The desktop window's costs on a Wayland compositor beside X11, at window scales 1 and 2: the
# same figures as bench/desktop_window.sh (start-up to the name-entry frame and its peak memory
# with present_clock preloaded; one glide frame's present, the glide against 840 ms, the CPU
# while waiting), for this tree's build, once with the game on weston (x11 backend, pixman
# renderer, kiosk shell, no DISPLAY for the game) and once straight on the Xvfb that weston's
# output is shown in (1024 x 768 and 1280 x 1024 screens, as desktop_window.sh uses).
#   bench/wayland_window.sh [BUILD_DIR] [RUNS]
# Prints one line per figure: display, scale, figure, minimum, median, maximum.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-9}
source tests/support/shell.bash
source tests/support/weston.bash
test_setup
cmake --build "$build" -j6 --target tarpolino bench_sdl_timing bench_startup present_clock >/dev/null

# min, median and max of the numbers on standard input
stats() {
    sort -g | awk '{ v[NR] = $1 } END { printf "%.3f %.3f %.3f\n", v[1], v[int((NR + 1) / 2)], v[NR] }'
}

export LANG=C.UTF-8
screens=(1024x768 1280x1024)
for scale in 1 2; do
    start_xvfb "${screens[scale - 1]}"
    for display in x11 wayland; do
        run=()
        if [ "$display" = wayland ]; then
            read -r width height <<<"${screens[scale - 1]/x/ }"
            start_weston "$width" "$height"
            run=(env -u DISPLAY)
        fi
        "${run[@]}" "$build/bench_startup" "$build/libpresent_clock.so" "$runs" \
            "$build/tarpolino" >"$work/startup"
        echo "$display $scale exec_to_name_entry_ms $(awk '{ print $1 }' "$work/startup" | stats)"
        echo "$display $scale sdl_init_ms $(awk '{ print $3 }' "$work/startup" | stats)"
        echo "$display $scale vmhwm_mib $(awk '{ print $5 / 1024 }' "$work/startup" | stats)"
        "${run[@]}" "$build/bench_sdl_timing" | grep -v '^window' | sed "s/^/$display $scale /"
        stop_weston
    done
    stop_xvfb
done
