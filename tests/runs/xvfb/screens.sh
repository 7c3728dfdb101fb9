#!/usr/bin/env bash
# The SDL window on screens of common and awkward sizes, each an X server of its own with a
# window manager (openbox) that gives the window a frame and a title bar:
# - 2560 x 1440: the window opens at the largest whole scale whose window, title bar included,
#   fits the screen (2, not 3), all of it on the screen; fullscreen, scale 3 fills it;
# - 1366 x 768: fullscreen fills its height with a sharp 1024 x 768 picture;
# - 640 x 400: the window, title bar included, is on the screen, the whole picture in it, sharp.
# Each time the window shows the headless frame as the placement rule puts it.
# Arguments: the game binary (unused) and the directory of the built binaries.
set -euo pipefail
source "$(dirname "$0")/../../support/shell.bash"
needs_programs Xvfb openbox xdotool
test_setup
bin_dir=$2
probe=$bin_dir/tasti_eco
picture_check=$bin_dir/picture_check
stop_screen() {
    kill_tree "$pid"
    kill_tree "$wm_pid"
    stop_xvfb
}

"$bin_dir/scene_png" "$work/expected.png" || fail "no headless frame"

# An X server with a screen of $1 and openbox managing it; the probe's window on it. Sets
# screen_width, screen_height, window and the window's frame: left, right, top, bottom.
start_screen() {
    start_xvfb "$1"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
    read -r screen_width screen_height < <(xdotool getdisplaygeometry)
    "$probe" >"$work/out" &
    pid=$!
    wait_for_line shown "$pid"
    window=$(find_window "$pid")
    sleep 0.3
    local extents
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
    [ -n "$extents" ] || fail "no frame from the window manager"
    IFS=, read -r left right top bottom <<<"$extents"
}

# The window's client area: sets x, y (on the screen), width, height.
client_geometry() {
    local info
    info=$(xwininfo -id "$window")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    width=$(sed -n 's/.*Width: *//p' <<<"$info")
    height=$(sed -n 's/.*Height: *//p' <<<"$info")
}

# The window with its frame and title bar all on the screen, its client area $1 x $2.
check_on_screen() {
    client_geometry
    [ "${width}x${height}" = "$1x$2" ] ||
        fail "window of ${width}x${height} on a ${screen_width}x${screen_height} screen, not $1x$2"
    ((x - left >= 0 && y - top >= 0 && x + width + right <= screen_width &&
        y + height + bottom <= screen_height)) ||
        fail "window at ${x},${y} of ${width}x${height} with a frame of $left,$right,$top,$bottom: off a ${screen_width}x${screen_height} screen"
    echo "window of ${width}x${height}, frame $left,$right,$top,$bottom, all on a ${screen_width}x${screen_height} screen"
    check_picture "$window" "$width" "$height" "$work/expected.png"
}

# Waits up to 2 s for the client area to be $1 x $2, as the window manager changes it.
wait_for_size() {
    for _ in $(seq 20); do
        client_geometry
        [ "${width}x${height}" = "$1x$2" ] && return 0
        sleep 0.1
    done
}

# Alt+Enter: the window covers the screen, its picture as the rule puts it; and back to $1 x $2.
check_fullscreen() {
    xdotool key --window "$window" alt+Return
    wait_for_size "$screen_width" "$screen_height"
    [ "${width}x${height}" = "${screen_width}x${screen_height}" ] ||
        fail "fullscreen window of ${width}x${height} on a ${screen_width}x${screen_height} screen"
    check_picture "$window" "$width" "$height" "$work/expected.png"
    xdotool key --window "$window" alt+Return
    wait_for_size "$1" "$2"
    check_on_screen "$1" "$2"
}

start_screen 2560x1440
check_on_screen 1280 960
check_fullscreen 1280 960
stop_screen

start_screen 1366x768
check_on_screen 640 480
check_fullscreen 640 480
stop_screen

start_screen 640x400
check_on_screen $((640 - left - right)) $((400 - top - bottom))
stop_screen
