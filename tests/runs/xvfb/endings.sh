#!/usr/bin/env bash
# How the real game ends in a window, at the name entry, on an X server of its own:
# - the X server killed: the game is gone within a second with status 1 and one line on stderr,
#   every time (20 tries, a new server each);
# - the window destroyed by another client (xdotool windowclose): status 0;
# - SIGINT, SIGTERM, SIGHUP and SIGQUIT: status 0.
# Arguments: the game binary and the directory of the built binaries (unused).
set -euo pipefail
source "$(dirname "$0")/../../support/shell.bash"
needs_programs Xvfb xdotool
test_setup
game=$1

# Starts the game and waits for its window; sets pid and window.
start_game() {
    "$game" </dev/null >"$work/out" 2>"$work/err" &
    pid=$!
    window=$(find_window "$pid")
}

for try in $(seq 20); do
    start_xvfb 1024x768
    start_game
    stop_xvfb
    expect_exit 1 "$pid" 10 "the X server was killed (try $try)"
    [ "$(wc -l <"$work/err")" = 1 ] || fail "stderr after the X server was killed: $(cat "$work/err")"
done
echo "the X server killed: the game ended at once with status 1, 20 times of 20: $(cat "$work/err")"

start_xvfb 1024x768
if has_x11_pieces "$2"; then
    start_game
    xdotool windowclose "$window"
    expect_exit 0 "$pid" 50 "another client destroyed the window"
    echo "the window destroyed by another client: status 0"
else
    echo "the window destroyed by another client: not checked without the X11 pieces"
fi

for signal in INT TERM HUP QUIT; do
    start_game
    kill "-$signal" "$pid"
    expect_exit 0 "$pid" 50 "SIG$signal"
    echo "SIG$signal: status 0"
done
