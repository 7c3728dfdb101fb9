#!/usr/bin/env bash
# The Windows game under Wine on screens where whole factors fit badly, each an X server of its
# own: on 640 x 400 the window opens within the screen, frame included, and shows the whole table,
# sharp; on 1366 x 768 Alt+Enter fills the screen's height with a sharp 1024 x 768 picture. Each
# time the window shows the native headless frame of the same keys as the placement rule puts it.
source "$(dirname "$0")/../../support/shell.bash"
windows_test "$@"
given_display=$DISPLAY
# Wine keeps the screen size it first saw for as long as its server runs.
end_wine() {
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
}
stop() {
    [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
    end_wine
    stop_xvfb
    export DISPLAY=$given_display
}
at_exit stop

LD_PRELOAD=$native/libfixed_time.so "$native/partita_headless" $'Anna\r31L' "$work/headless.png" ||
    fail "no headless frame from $native/partita_headless"

# The game on a screen of $1, at the table; sets window, x, y, width, height (the client area).
start_on() {
    end_wine
    start_xvfb "$1"
    read -r screen_width screen_height < <(xdotool getdisplaygeometry)
    start_wine tarpolino_fixed_time.exe
    find_window
    type_opening "$window"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    x=$X y=$Y width=$WIDTH height=$HEIGHT
}

start_on 640x400
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le 640 ] && [ $((y + height)) -le 400 ] ||
    fail "window at $x,$y of ${width}x${height}: off a 640x400 screen"
check_picture "$window" "$width" "$height" "$work/headless.png"
stop

start_on 1366x768
xdotool key alt+Return
sleep 0.5
check_picture "$window" 1366 768 "$work/headless.png"
stop
