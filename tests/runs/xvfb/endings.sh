#!/usr/bin/env bash
# How the real game ends in a window, at the name entry, on an X server of its own:
# - the X server killed: the game is gone within a second with status 1 and one line on stderr,
#   every time (20 tries, a new server each);
# - the window destroyed by another client (xdotool windowclose): status 0;
# - the window closed as a window manager's close button does (WM_DELETE_WINDOW), 100 times with
#   the game on one core (taskset), where the last X errors of the closing come late: status 0
#   and nothing on stderr every time;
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
    if command -v taskset >/dev/null; then
        for try in $(seq 100); do
            taskset -c 0 "$game" </dev/null >"$work/out" 2>"$work/err" &
            pid=$!
            "$2/close_window" "$(find_window "$pid")"
            expect_exit 0 "$pid" 50 "the window was closed on one core (try $try)"
            [ ! -s "$work/err" ] || fail "closed on one core (try $try), stderr: $(cat "$work/err")"
        done
        echo "the window closed on one core: status 0 and nothing on stderr, 100 times of 100"
    else
        echo "the window closed on one core: not checked without taskset"
    fi
else
    echo "the window destroyed or closed by another client: not checked without the X11 pieces"
fi

for signal in INT TERM HUP QUIT; do
    start_game
    kill "-$signal" "$pid"
    expect_exit 0 "$pid" 50 "SIG$signal"
    echo "SIG$signal: status 0"
done
