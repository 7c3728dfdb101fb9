#!/usr/bin/env bash
# The Windows game under Wine, in a real window: a name, "3", a card and a move typed with
# xdotool; the window shows the table exactly as the native headless backend draws it after the
# same keys at the same clock second, at its first size, resized and fullscreen; Esc and a key then
# end the program with status 0.
# Arguments: the Windows build's directory and the native build's.
set -euo pipefail
source "$(dirname "$0")/../../support/shell.bash"
source "$(dirname "$0")/../../support/wine.bash"
build=$1
native=$2
picture_check=$native/picture_check
windows_test "$build"

# The same clock second for both, so both shuffle alike.
LD_PRELOAD=$native/libfixed_time.so "$native/partita_headless" $'Anna\r31L' "$work/headless.png" ||
    fail "no headless frame from $native/partita_headless"

start_wine "$build" tarpolino_fixed_time.exe
pid=$!
window=$(find_window)
type_opening "$window"

# At the first size: the largest whole scale whose window fits the screen (all of it the work
# area, with no window manager; the frame around the window takes a few pixels).
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
read -r _ _ width height < <(window_geometry "$window")
fitting=$(( (screen_width - 16) / 640 < (screen_height - 64) / 480 ?
            (screen_width - 16) / 640 : (screen_height - 64) / 480 ))
fitting=$(( fitting < 1 ? 1 : fitting ))
((width == 640 * fitting && height == 480 * fitting)) ||
    fail "window of ${width}x${height} on a ${screen_width}x${screen_height} screen, not scale $fitting"
check_picture "$window" "$width" "$height" "$work/headless.png"
# Resized larger and smaller: letterboxed at the largest whole scale that fits.
xdotool windowmove "$window" 0 0
for size in "1400 1100" "1000 700"; do
    read -r w h <<<"$size"
    if [ "$w" -le "$screen_width" ] && [ "$h" -le "$screen_height" ]; then
        xdotool windowsize "$window" "$w" "$h"
        check_picture "$window" "$w" "$h" "$work/headless.png"
    fi
done
# Alt+Enter: the whole screen, without a frame, and back.
xdotool key alt+Return
check_picture "$window" "$screen_width" "$screen_height" "$work/headless.png"
xdotool key alt+Return

xdotool key Escape
sleep 0.5
xdotool key space
expect_exit 0 "$pid" 100 "Esc and a key"
echo "Esc and a key: status 0"
