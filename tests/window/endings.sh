#!/usr/bin/env bash
# How the real game ends in a window, at the name entry, on an X server of its own:
# - the X server killed: the game is gone within a second with status 1 and one line on stderr,
#   every time (20 tries, a new server each);
# - the window destroyed by another client (xdotool windowclose): status 0;
# - SIGINT, SIGTERM, SIGHUP and SIGQUIT: status 0.
# Arguments: the game binary and the directory of the built binaries (unused).
set -euo pipefail
game=$1
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || {
    echo "no Xvfb or xdotool: skipped"
    exit 77
}
work=$(mktemp -d)
pid=
source "$(dirname "$0")/lib/support.bash"
cleanup() {
    [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

# Starts the game and waits for its window; sets pid and window.
start_game() {
    "$game" </dev/null >"$work/out" 2>"$work/err" &
    pid=$!
    window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" --name '^Il Tarpolino$' |
        head -n 1) || true
    [ -n "$window" ] || fail "no window titled 'Il Tarpolino'"
}

for try in $(seq 20); do
    start_xvfb 1024x768
    start_game
    stop_xvfb
    wait_for_exit 10 "the X server was killed (try $try)"
    [ "$status" = 1 ] || fail "status $status after the X server was killed (try $try)"
    [ "$(wc -l <"$work/err")" = 1 ] || fail "stderr after the X server was killed: $(cat "$work/err")"
done
echo "the X server killed: the game ended at once with status 1, 20 times of 20: $(cat "$work/err")"

start_xvfb 1024x768
start_game
xdotool windowclose "$window"
wait_for_exit 50 "another client destroyed the window"
[ "$status" = 0 ] || fail "status $status after another client destroyed the window: $(cat "$work/err")"
echo "the window destroyed by another client: status 0"

for signal in INT TERM HUP QUIT; do
    start_game
    kill "-$signal" "$pid"
    wait_for_exit 50 "SIG$signal"
    [ "$status" = 0 ] || fail "status $status after SIG$signal"
    echo "SIG$signal: status 0"
done
