#!/usr/bin/env bash
# The real game under the limits a user may set (ulimit), on an X server of its own:
# - a stack of 256 KB: the window opens, a name, "3", a card and a move are played, and Esc and
#   a key end the game with status 0, not a signal;
# - 4 file descriptors: too few for the connection to the display, and the message says so
#   with the system's reason, and the game ends with status 1 (its input has no key); not
#   under the sanitizers, whose runtime needs descriptors of its own.
# Arguments: the game binary and the directory of the built binaries (unused).
set -euo pipefail
source "$(dirname "$0")/../../support/shell.bash"
needs_programs Xvfb xdotool
test_setup
game=$1
start_xvfb 1024x768

# Starts the game with the limit `ulimit $@` and no descriptor under 4 beyond the standard three
# (ctest leaves one open); sets pid.
start_limited() {
    (
        exec </dev/null >"$work/out" 2>"$work/err" 3>&-
        ulimit "$@"
        exec "$game"
    ) &
    pid=$!
}

start_limited -s 256
window=$(find_window "$pid")
type_opening "$window"
kill -0 "$pid" || fail "the game ended during the opening with a stack of 256 KB"
xdotool key Escape
sleep 0.5
xdotool key space
expect_exit 0 "$pid" 50 "Esc and a key with a stack of 256 KB"
echo "a stack of 256 KB: a match played and ended with status 0"

# The sanitizers' runtime checks memory through a pipe, which 4 descriptors leave no room for.
if readelf -d "$game" | grep -q 'NEEDED.*libubsan'; then
    echo "4 file descriptors: not tried under the sanitizers"
    exit 0
fi
start_limited -n 4
expect_exit 1 "$pid" 100 "a limit of 4 file descriptors"
[ "$(output)" = "Graphics error: Graphics hardware not detected (no display available, and only 1 \
file descriptor free: Too many open files)"$'\nPress any key to halt:' ] ||
    fail "with 4 file descriptors: $(output) $(cat "$work/err")"
echo "4 file descriptors: $(output | head -n 1)"
