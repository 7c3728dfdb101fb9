#!/usr/bin/env bash
# The Windows game under Wine on screens where whole factors fit badly, each an X server of its
# own: on 640 x 400 the window opens within the screen, frame included, and shows the whole table,
# sharp; on 1366 x 768 Alt+Enter fills the screen's height with a sharp 1024 x 768 picture. Each
# time the window shows the native headless frame of the same keys as the placement rule puts it.
set -euo pipefail
source "$(dirname "$0")/../../support/shell.bash"
source "$(dirname "$0")/../../support/wine.bash"
build=$1
native=$2
picture_check=$native/picture_check
windows_test "$build"
# Wine keeps the screen size it first saw for as long as its server runs.
stop() {
    kill_tree "$pid"
    end_wine
    stop_xvfb
}

LD_PRELOAD=$native/libfixed_time.so "$native/partita_headless" $'Anna\r31L' "$work/headless.png" ||
    fail "no headless frame from $native/partita_headless"

# The game on a screen of $1, at the table; sets pid, window, x, y, width, height (the client
# area).
start_on() {
    end_wine
    start_xvfb "$1"
    start_wine "$build" tarpolino_fixed_time.exe
    pid=$!
    window=$(find_window)
    type_opening "$window"
    read -r x y width height < <(window_geometry "$window")
}

start_on 640x400
((x >= 0 && y >= 0 && x + width <= 640 && y + height <= 400)) ||
    fail "window at $x,$y of ${width}x${height}: off a 640x400 screen"
check_picture "$window" "$width" "$height" "$work/headless.png"
stop

start_on 1366x768
xdotool key alt+Return
sleep 0.5
check_picture "$window" 1366 768 "$work/headless.png"
stop
