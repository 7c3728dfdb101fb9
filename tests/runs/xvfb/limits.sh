#!/usr/bin/env bash
# The real game under the limits a user may set (ulimit), on an X server of its own:
# - a stack of 256 KB: the window opens, a name, "3", a card and a move are played, and Esc and
#   a key end the game with status 0, not a signal;
# - stacks of 32 and 48 KB, less than the display's libraries need: the message says so and the
#   game ends with status 1 (with no display, for no message box); the same as a soft limit
#   under no hard one: the game raises it, and Esc and a key end it with status 0;
# - 4 file descriptors: too few for the connection to the display, and the message says so
#   with the system's reason, and the game ends with status 1 (its input has no key); 5 to 8
#   beside a session bus, where libdbus once ended the game (SIGABRT) for want of one to read
#   the machine's id: the window opens, or the message says why not, status 1;
# - an address space of 300 MB: the window resized to 9000 x 9000, a picture for which memory
#   runs short, and back: the game plays on, the name entry shows as the headless frame draws
#   it, and Esc and a key end it with status 0.
# Only the first under the sanitizers, whose runtime needs descriptors, stack and address space
# of its own.
# Arguments: the game binary and the directory of the built binaries.
set -euo pipefail
source "$(dirname "$0")/../../support/shell.bash"
source "$(dirname "$0")/../../support/speech.bash"
needs_programs Xvfb xdotool import
test_setup
game=$1
picture_check=$2/picture_check
"$2/partita_headless" '' "$work/intro.png"
start_xvfb 1024x768

# Esc and a key end the game $pid with status 0 after WHAT.
end_with_esc() {
    xdotool key Escape
    sleep 0.5
    xdotool key space
    expect_exit 0 "$pid" 50 "Esc and a key $1"
}

# Starts the game with the limit `ulimit $@` and no descriptor under 4 beyond the standard three
# (ctest leaves one open), with no X display where no_display is set; sets pid.
start_limited() {
    (
        exec </dev/null >"$work/out" 2>"$work/err" 3>&-
        ulimit "$@"
        [ -z "${no_display:-}" ] || unset DISPLAY
        exec "$game"
    ) &
    pid=$!
}

start_limited -s 256
window=$(find_window "$pid")
type_opening "$window"
kill -0 "$pid" || fail "the game ended during the opening with a stack of 256 KB"
end_with_esc "with a stack of 256 KB"
echo "a stack of 256 KB: a match played and ended with status 0"

# The sanitizers' runtime checks memory through a pipe, which 4 descriptors leave no room for.
if readelf -d "$game" | grep -q 'NEEDED.*libubsan'; then
    echo "small stacks, few file descriptors, a small address space: not tried under the sanitizers"
    exit 0
fi
start_limited -n 4
expect_exit 1 "$pid" 100 "a limit of 4 file descriptors"
[ "$(output)" = "Graphics error: Graphics hardware not detected (no display available, and only 1 \
file descriptor free: Too many open files)"$'\nPress any key to halt:' ] ||
    fail "with 4 file descriptors: $(output) $(cat "$work/err")"
echo "4 file descriptors: $(output | head -n 1)"

for size in 32 48; do
    no_display=1 start_limited -s "$size"
    expect_exit 1 "$pid" 50 "a stack of $size KB"
    grep -q "a stack of $size KiB, where the display's libraries need" "$work/out" ||
        fail "with a stack of $size KB: $(output) $(cat "$work/err")"
    start_limited -S -s "$size"
    window=$(find_window "$pid")
    xdotool windowfocus --sync "$window"
    end_with_esc "with a soft stack limit of $size KB"
done
echo "stacks of 32 and 48 KB: the game's message, status 1; as soft limits: raised, status 0"

needs_programs dbus-daemon
start_session_bus
for limit in 5 6 7 8; do
    start_limited -n "$limit"
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        [ -z "$(xdotool search --onlyvisible --pid "$pid" --name '^Il Tarpolino$' 2>/dev/null)" ] ||
            break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        window=$(find_window "$pid")
        xdotool windowfocus --sync "$window"
        end_with_esc "with $limit file descriptors"
        echo "$limit file descriptors beside a session bus: the window, and status 0"
    else
        expect_exit 1 "$pid" 10 "$limit file descriptors beside a session bus"
        grep -q '^Graphics error' "$work/out" ||
            fail "with $limit file descriptors: $(output) $(cat "$work/err")"
        echo "$limit file descriptors beside a session bus: $(output | head -n 1)"
    fi
done
unset DBUS_SESSION_BUS_ADDRESS

start_limited -v 300000
window=$(find_window "$pid")
xdotool windowsize "$window" 9000 9000
sleep 1
kill -0 "$pid" || fail "a window of 9000 x 9000 in 300 MB ended the game: $(cat "$work/err")"
xdotool windowmove "$window" 0 0 windowsize "$window" 1024 768
check_picture "$window" 1024 768 "$work/intro.png"
xdotool windowfocus --sync "$window"
end_with_esc "after a window of 9000 x 9000 in 300 MB"
echo "a window of 9000 x 9000 in an address space of 300 MB: the game played on"
