#!/usr/bin/env bash
# The SDL window, for real: what it shows is the headless frame of the same drawing as the
# placement rule puts it (pixel for pixel at whole factors 3 and 4 on Xvfb screens of their own,
# sharp on a screen smaller than the frame), resized (to 32767 x 32767 too) and through fullscreen
# and back, typed keys arrive with their codes (Alt+Enter not among them), and closing the window or
# SIGTERM ends the program with status 0.
# Arguments: the game binary (unused) and the directory of the built binaries.
source "$(dirname "$0")/../../support/shell.bash"
needs_display
bin_dir=$2
probe=$bin_dir/tasti_eco
picture_check=$bin_dir/picture_check

# Starts the probe in its window; sets pid and window.
start_probe() {
    "$probe" >"$work/out" &
    pid=$!
    wait_for_line shown
    find_window "$pid"
}

"$bin_dir/scene_png" "$work/expected.png" || fail "no headless frame"

# The picture: at the window's first size, the largest whole multiple of 640 x 480 that fits the
# screen (all of it usable, with no window manager), or the whole screen where not even 640 x 480
# fits; then, on the given display, resized larger and smaller.
check_first_window() {
    start_probe
    read -r screen_width screen_height < <(xdotool getdisplaygeometry)
    fitting=$(( screen_width / 640 < screen_height / 480 ? screen_width / 640 : screen_height / 480 ))
    expected_size="$((640 * fitting))x$((480 * fitting))"
    [ "$fitting" -ge 1 ] || expected_size="${screen_width}x${screen_height}"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "${WIDTH}x${HEIGHT}" = "$expected_size" ] ||
        fail "window of ${WIDTH}x${HEIGHT} on a ${screen_width}x${screen_height} screen, not $expected_size"
    check_picture "$window" "$WIDTH" "$HEIGHT" "$work/expected.png"
}

# Scales 3 and 4 and a screen smaller than the frame first, on screens of their own.
given_display=$DISPLAY
for screen in 2560x1600 3840x2160 640x400; do
    start_xvfb "$screen"
    check_first_window
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    stop_xvfb
done
export DISPLAY=$given_display
check_first_window
if [ "$screen_width" -ge 1280 ] && [ "$screen_height" -ge 1020 ]; then
    xdotool windowmove "$window" 0 0 # all of it on screen, for the screenshots
    xdotool windowsize "$window" 1280 1020
    check_picture "$window" 1280 1020 "$work/expected.png"
    xdotool windowsize "$window" 1100 700
    check_picture "$window" 1100 700 "$work/expected.png"
else
    echo "screen of ${screen_width}x${screen_height}: resizing not checked"
fi

# Fullscreen and back (Alt+Enter, the window's own key), twice, then a resize: the whole frame
# fitted to the window each time. With no window manager to grant fullscreen, the window keeps
# its size while SDL believes it changed.
check_window_picture() {
    sleep 0.3
    eval "$(xdotool getwindowgeometry --shell "$window")"
    check_picture "$window" "$WIDTH" "$HEIGHT" "$work/expected.png"
}
for _ in 1 2; do
    xdotool key --window "$window" alt+Return
    check_window_picture
    xdotool key --window "$window" alt+Return
    check_window_picture
done
xdotool windowsize "$window" 700 500
check_picture "$window" 700 500 "$work/expected.png"

# A window larger than any screen, the largest X allows: the picture stays at the size of the
# largest screen, centred, far from the corner on this screen, where the window is black (raised
# over any other test's window); the program goes on, and shows the picture again at a usual size.
xdotool windowmove "$window" 0 0
xdotool windowsize "$window" 32767 32767
for _ in $(seq 40); do
    xdotool windowraise "$window"
    import -window root -crop 256x256+0+0 "$work/corner.png"
    [ "$(convert "$work/corner.png" -format '%[max]' info:)" = 0 ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended in a 32767 x 32767 window"
    sleep 0.1
done
[ "$(convert "$work/corner.png" -format '%[max]' info:)" = 0 ] ||
    fail "the corner of a 32767 x 32767 window is not black"
xdotool windowsize "$window" 700 500
check_picture "$window" 700 500 "$work/expected.png"
echo "a 32767 x 32767 window: black beyond the largest picture, and the program goes on"

# The keys: a letter, a character typed through the layout, a function key, Alt+Enter (the
# window's own), Esc.
xdotool key --window "$window" shift+m
xdotool type --window "$window" 'è'
xdotool key --window "$window" F1 alt+Return Escape
wait_for_exit 50 "Esc"
[ "$status" = 0 ] || fail "status $status after Esc"
keys=$(grep '^key ' "$work/out" | cut -d' ' -f2 | tr '\n' ' ')
[ "$keys" = "77 138 0 59 27 " ] || fail "keys received: $keys"
echo "keys arrived: $keys"

# Closing the window.
start_probe
"$bin_dir/close_window" "$window"
wait_for_exit 50 "closing the window"
[ "$status" = 0 ] || fail "status $status after closing the window"
echo "closing the window ends the program with status 0"

# SIGTERM.
start_probe
kill -TERM "$pid"
wait_for_exit 50 "SIGTERM"
[ "$status" = 0 ] || fail "status $status after SIGTERM"
echo "SIGTERM ends the program with status 0"
