#!/usr/bin/env bash
# The SDL window, for real: what it shows equals the headless frame of the same drawing pixel for
# pixel at every scale (3 and 4 on Xvfb screens of their own) and through fullscreen and back,
# typed keys arrive with their codes (Alt+Enter not among them), and closing the window or
# SIGTERM ends the program with status 0.
# Arguments: the game binary (unused) and the directory of the built binaries.
set -euo pipefail

if [ -z "${DISPLAY:-}" ]; then
    echo "no DISPLAY: window test skipped"
    exit 77
fi
bin_dir=$2
probe=$bin_dir/window_probe
work=$(mktemp -d)
pid=
cleanup() {
    [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/lib/support.bash"

# Waits up to 10 s for the line $1 in the probe's output.
wait_for_line() {
    for _ in $(seq 100); do
        grep -qx "$1" "$work/out" && return 0
        kill -0 "$pid" 2>/dev/null || fail "the probe ended before printing '$1'"
        sleep 0.1
    done
    fail "no '$1' from the probe"
}

# Starts the probe in its window; sets pid and window.
start_probe() {
    "$probe" >"$work/out" &
    pid=$!
    wait_for_line shown
    window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" --name '^Il Tarpolino$' | head -n 1)
    [ -n "$window" ] || fail "no window titled 'Il Tarpolino'"
}

"$probe" --png "$work/expected.png" || fail "no headless frame"

# Screenshots the window until it shows the headless frame at the largest whole scale that fits
# its size, centred on black, for up to 2 s (a resize is repainted asynchronously).
check_picture() {
    local width=$1 height=$2 scale x y differing=
    scale=$(( width / 640 < height / 480 ? width / 640 : height / 480 ))
    x=$(( (width - 640 * scale) / 2 ))
    y=$(( (height - 480 * scale) / 2 ))
    convert -size "${width}x${height}" xc:black \( "$work/expected.png" -sample "$((100 * scale))%" \) \
        -geometry "+$x+$y" -composite "$work/expected_window.png"
    for _ in $(seq 20); do
        import -window "$window" "$work/shot.png"
        differing=$(compare -metric AE "$work/shot.png" "$work/expected_window.png" null: 2>&1) &&
            [ "$differing" = 0 ] && break
        sleep 0.1
    done
    [ "$differing" = 0 ] ||
        fail "window of ${width}x${height}: $differing pixels differ from the headless frame at scale $scale"
    echo "window of ${width}x${height} shows the headless frame at scale $scale"
}

# The picture: at the window's first size, the largest whole multiple of 640 x 480 that fits the
# screen (all of it usable, with no window manager), then, on the given display, resized larger
# and smaller (letterboxed at the largest whole scale that fits).
check_first_window() {
    start_probe
    read -r screen_width screen_height < <(xdotool getdisplaygeometry)
    fitting=$(( screen_width / 640 < screen_height / 480 ? screen_width / 640 : screen_height / 480 ))
    fitting=$(( fitting < 1 ? 1 : fitting ))
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" -eq $((640 * fitting)) ] && [ "$HEIGHT" -eq $((480 * fitting)) ] ||
        fail "window of ${WIDTH}x${HEIGHT} on a ${screen_width}x${screen_height} screen, not scale $fitting"
    check_picture "$WIDTH" "$HEIGHT"
}

# Scales 3 and 4 first, on screens of their own.
given_display=$DISPLAY
for screen in 2560x1600 3840x2160; do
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
    check_picture 1280 1020
    xdotool windowsize "$window" 1100 700
    check_picture 1100 700
else
    echo "screen of ${screen_width}x${screen_height}: resizing not checked"
fi

# Fullscreen and back (Alt+Enter, the window's own key), twice, then a resize: the whole frame
# fitted to the window each time. With no window manager to grant fullscreen, the window keeps
# its size while SDL believes it changed.
check_window_picture() {
    sleep 0.3
    eval "$(xdotool getwindowgeometry --shell "$window")"
    check_picture "$WIDTH" "$HEIGHT"
}
for _ in 1 2; do
    xdotool key --window "$window" alt+Return
    check_window_picture
    xdotool key --window "$window" alt+Return
    check_window_picture
done
xdotool windowsize "$window" 700 500
check_picture 700 500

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
