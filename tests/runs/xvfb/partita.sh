#!/usr/bin/env bash
# The real game in a real window: a name, "3", a card and a move typed with xdotool; the
# window must show the table exactly as the headless backend draws it after the same keys;
# Esc and a key then end the program with status 0.
set -euo pipefail
source "$(dirname "$0")/../../support/shell.bash"
needs_display
test_setup
game=$1
bin=$2
# The same clock second for both runs, so both shuffle alike.
export LD_PRELOAD=$bin/libfixed_time.so
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0

"$game" &
pid=$!
window=$(find_window "$pid")
type_opening "$window"

"$bin/partita_headless" $'Anna\r31L' "$work/headless.png"
import -window "$window" "$work/window.png"
size=$(identify -format '%wx%h' "$work/window.png")
convert "$work/window.png" -filter point -resize '640x480!' "$work/window-1x.png"
diff=$(compare -metric AE "$work/window-1x.png" "$work/headless.png" null: 2>&1 || true)
echo "window $size, pixels differing from the headless frame: $diff"
if [ "$diff" != "0" ]; then
    kept=$PWD/partita-screenshots
    mkdir -p "$kept" && cp "$work"/*.png "$kept"/
    fail "screenshots kept in $kept"
fi

xdotool key Escape
sleep 0.5
xdotool key space
expect_exit 0 "$pid" 50 "Esc and a key"
echo "Esc and a key: status 0"
