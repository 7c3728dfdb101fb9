#!/usr/bin/env bash
# The SDL window, for real: what it shows equals the headless frame of the same drawing pixel for
# pixel, typed keys arrive with their codes (Alt+Enter not among them), and closing the window or
# SIGTERM ends the program with status 0.
# Arguments: the game binary (unused) and the directory of the built binaries.
. "$(dirname "$0")/../support/window.sh"
probe=$2/window_probe
bin_dir=$2

# Starts the probe in its window; sets pid and window.
start_probe() {
    "$probe" >"$work/out" &
    pid=$!
    wait_for_line shown
    window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" --name '^Il Tarpolino$' | head -n 1)
    [ -n "$window" ] || fail "no window titled 'Il Tarpolino'"
}

"$probe" --png "$work/expected.png" || fail "no headless frame"

# The picture: at the window's first size, the largest whole multiple of 640 x 480 that fits the
# screen (all of it usable, with no window manager), then resized larger and smaller
# (letterboxed at the largest whole scale that fits).
start_probe
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
fitting=$(( screen_width / 640 < screen_height / 480 ? screen_width / 640 : screen_height / 480 ))
fitting=$(( fitting < 1 ? 1 : fitting ))
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -eq $((640 * fitting)) ] && [ "$HEIGHT" -eq $((480 * fitting)) ] ||
    fail "window of ${WIDTH}x${HEIGHT} on a ${screen_width}x${screen_height} screen, not scale $fitting"
check_picture "$window" "$WIDTH" "$HEIGHT" "$work/expected.png"
if [ "$screen_width" -ge 1280 ] && [ "$screen_height" -ge 1020 ]; then
    xdotool windowmove "$window" 0 0 # all of it on screen, for the screenshots
    xdotool windowsize "$window" 1280 1020
    check_picture "$window" 1280 1020 "$work/expected.png"
    xdotool windowsize "$window" 1100 700
    check_picture "$window" 1100 700 "$work/expected.png"
else
    echo "screen of ${screen_width}x${screen_height}: resizing not checked"
fi

# The keys: a letter, a character typed through the layout, a function key, Alt+Enter (the
# window's own), Esc.
xdotool key --window "$window" shift+m
xdotool type --window "$window" 'è'
xdotool key --window "$window" F1 alt+Return
xdotool keydown --window "$window" Escape # the probe ends on the press
wait_for_exit
[ "$status" = 0 ] || fail "status $status after Esc"
keys=$(grep '^key ' "$work/out" | cut -d' ' -f2 | tr '\n' ' ')
[ "$keys" = "77 138 0 59 27 " ] || fail "keys received: $keys"
echo "keys arrived: $keys"

# Closing the window.
start_probe
"$bin_dir/close_window" "$window"
wait_for_exit
[ "$status" = 0 ] || fail "status $status after closing the window"
echo "closing the window ends the program with status 0"

# SIGTERM.
start_probe
kill -TERM "$pid"
wait_for_exit
[ "$status" = 0 ] || fail "status $status after SIGTERM"
echo "SIGTERM ends the program with status 0"
