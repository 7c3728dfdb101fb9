#!/usr/bin/env bash
# The SDL window, for real: what it shows is the headless frame of the same drawing as the
# placement rule puts it (pixel for pixel at whole factors 3 and 4 on Xvfb screens of their own,
# sharp on a screen smaller than the frame), resized (to 32767 x 32767 too) and through fullscreen
# and back, typed keys arrive with their codes (Alt+Enter not among them), and closing the window or
# SIGTERM ends the program with status 0. Built without its X11 pieces, the SDL port cannot tell
# a refused fullscreen nor draw a window larger than SDL's renderer allows: those go unchecked.
# Arguments: the game binary (unused) and the directory of the built binaries.
set -euo pipefail
source "$(dirname "$0")/../../support/shell.bash"
needs_display
test_setup
bin_dir=$2
probe=$bin_dir/tasti_eco
picture_check=$bin_dir/picture_check

# Starts the probe in its window: its process id is then $!.
start_probe() {
    "$probe" >"$work/out" &
    wait_for_line shown $!
}

"$bin_dir/scene_png" "$work/expected.png" || fail "no headless frame"

# The picture: at the window's first size, the largest whole multiple of 640 x 480 that fits the
# screen (all of it usable, with no window manager), or the whole screen where not even 640 x 480
# fits; then, on the given display, resized larger and smaller. Sets pid, window and the screen's
# size.
check_first_window() {
    start_probe
    pid=$!
    window=$(find_window "$pid")
    read -r screen_width screen_height < <(xdotool getdisplaygeometry)
    fitting=$(( screen_width / 640 < screen_height / 480 ? screen_width / 640 : screen_height / 480 ))
    expected_size="$((640 * fitting))x$((480 * fitting))"
    [ "$fitting" -ge 1 ] || expected_size="${screen_width}x${screen_height}"
    read -r _ _ width height < <(window_geometry "$window")
    [ "${width}x${height}" = "$expected_size" ] ||
        fail "window of ${width}x${height} on a ${screen_width}x${screen_height} screen, not $expected_size"
    check_picture "$window" "$width" "$height" "$work/expected.png"
}

# Scales 3 and 4 and a screen smaller than the frame first, on screens of their own.
for screen in 2560x1600 3840x2160 640x400; do
    start_xvfb "$screen"
    check_first_window
    kill_tree "$pid"
    stop_xvfb
done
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
# its size while SDL believes it changed: the X11 pieces ask the server for the real one, which
# SDL has no call for (xvfb.screens has fullscreen granted by a window manager, in either build).
check_window_picture() {
    sleep 0.3
    read -r _ _ width height < <(window_geometry "$window")
    check_picture "$window" "$width" "$height" "$work/expected.png"
}
if has_x11_pieces "$bin_dir"; then
    for _ in 1 2; do
        xdotool key --window "$window" alt+Return
        check_window_picture
        xdotool key --window "$window" alt+Return
        check_window_picture
    done
else
    echo "fullscreen refused for want of a window manager: not checked without the SDL port's X11 pieces"
fi
xdotool windowsize "$window" 700 500
check_picture "$window" 700 500 "$work/expected.png"

# A window larger than any screen, the largest X allows: the picture stays at the size of the
# largest screen, centred, far from the corner on this screen, where the window is black (raised
# over any other test's window); the program goes on, and shows the picture again at a usual size.
# Without the X11 pieces SDL's surface is a texture of its renderer, which has none that large:
# the window keeps what it showed, and only the rest is checked.
xdotool windowmove "$window" 0 0
xdotool windowsize "$window" 32767 32767
if has_x11_pieces "$bin_dir"; then
    for _ in $(seq 40); do
        xdotool windowraise "$window"
        import -window root -crop 256x256+0+0 "$work/corner.png"
        [ "$(convert "$work/corner.png" -format '%[max]' info:)" = 0 ] && break
        kill -0 "$pid" 2>/dev/null || fail "the program ended in a 32767 x 32767 window"
        sleep 0.1
    done
    [ "$(convert "$work/corner.png" -format '%[max]' info:)" = 0 ] ||
        fail "the corner of a 32767 x 32767 window is not black"
    shown="black beyond the largest picture"
else
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || fail "the program ended in a 32767 x 32767 window"
    shown="what it shows not checked without the SDL port's X11 pieces (no surface that large)"
fi
xdotool windowsize "$window" 700 500
check_picture "$window" 700 500 "$work/expected.png"
echo "a 32767 x 32767 window: $shown, and the program goes on"

# The keys: a letter, a character typed through the layout, a function key, Alt+Enter (the
# window's own), Esc.
xdotool key --window "$window" shift+m
type_text --window "$window" 'è'
xdotool key --window "$window" F1 alt+Return Escape
expect_exit 0 "$pid" 50 "Esc"
keys=$(grep '^key ' "$work/out" | cut -d' ' -f2 | tr '\n' ' ')
[ "$keys" = "77 138 0 59 27 " ] || fail "keys received: $keys"
echo "keys arrived: $keys"

# Closing the window.
start_probe
pid=$!
"$bin_dir/close_window" "$(find_window "$pid")"
expect_exit 0 "$pid" 50 "closing the window"
echo "closing the window ends the program with status 0"

# SIGTERM.
start_probe
pid=$!
find_window "$pid" >/dev/null
kill -TERM "$pid"
expect_exit 0 "$pid" 50 "SIGTERM"
echo "SIGTERM ends the program with status 0"
