#!/usr/bin/env bash
# The real game beside servers that never answer, each of which once kept it from ever showing
# its window: the window is on the X display within 2 s of the start, and Esc and a key end the
# game with status 0.
# - session buses: one that accepts and never writes, one that lets a client log in and then
#   answers nothing, and a real dbus-daemon stopped (SIGSTOP);
# - Wayland compositors, the game told to use Wayland beside the X display
#   (SDL_VIDEODRIVER=wayland): one that accepts and never answers, one whose queue of
#   connections is full; with no X display, the game says that the compositor does not answer
#   and ends with status 1, within 2 s.
# Arguments: the game binary and the directory of the built binaries (unused).
set -euo pipefail
source "$(dirname "$0")/../../support/shell.bash"
source "$(dirname "$0")/../../support/speech.bash"
needs_programs Xvfb xdotool dbus-daemon
test_setup
game=$1
start_xvfb 1024x768
unset WAYLAND_DISPLAY WAYLAND_SOCKET SDL_VIDEODRIVER DBUS_SESSION_BUS_ADDRESS

# silent_server MODE: the stand-in on $work/silent.sock, replacing the one before.
silent_server() {
    [ -z "${server_pid:-}" ] || kill_tree "$server_pid"
    rm -f "$work/silent.sock"
    : >"$work/server.out"
    /usr/bin/python3 "$(speech_support)/silent_server.py" "$work/silent.sock" "$1" >"$work/server.out" &
    server_pid=$!
    waits_until 10 grep -qx ready "$work/server.out" || fail "no stand-in server ($1)"
}

# Milliseconds since $started.
elapsed_ms() {
    echo $(((${EPOCHREALTIME/./} - ${started/./}) / 1000))
}

# shows_window WHAT ENV...: the game started with the environment ENV shows its window within
# 2 s, and Esc and a key end it with status 0.
shows_window() {
    local what=$1 window=''
    shift
    started=$EPOCHREALTIME
    env "$@" "$game" </dev/null >"$work/out" 2>"$work/err" &
    pid=$!
    while [ -z "$window" ] && [ "$(elapsed_ms)" -lt 2000 ]; do
        window=$(xdotool search --onlyvisible --pid "$pid" --name '^Il Tarpolino$' 2>/dev/null |
            head -n 1) || true
        [ -n "$window" ] || sleep 0.05
    done
    [ -n "$window" ] || fail "$what: no window within 2 s: $(cat "$work/err")"
    echo "$what: the window after $(elapsed_ms) ms"
    xdotool windowfocus --sync "$window"
    xdotool key Escape
    sleep 0.5
    xdotool key space
    expect_exit 0 "$pid" 50 "$what: Esc and a key"
}

bus=DBUS_SESSION_BUS_ADDRESS=unix:path=$work/silent.sock
silent_server mute
shows_window "a session bus that never writes" "$bus"
silent_server login
shows_window "a session bus that answers nothing after the login" "$bus"
start_session_bus
kill -STOP "$(pgrep -P $$ -x dbus-daemon)"
shows_window "a session bus stopped" "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS"
unset DBUS_SESSION_BUS_ADDRESS

wayland=(SDL_VIDEODRIVER=wayland "WAYLAND_DISPLAY=$work/silent.sock")
for mode in mute full; do
    what="a Wayland compositor that $([ $mode = mute ] && echo "never answers" ||
        echo "accepts no connection")"
    silent_server $mode
    shows_window "$what, beside an X display" "${wayland[@]}"
    started=$EPOCHREALTIME
    env -u DISPLAY "${wayland[@]}" "$game" </dev/null >"$work/out" 2>"$work/err" &
    pid=$!
    expect_exit 1 "$pid" 20 "$what, with no X display"
    grep -q 'the Wayland compositor does not answer' "$work/out" ||
        fail "$what, with no X display: $(output) $(cat "$work/err")"
    echo "$what, with no X display: status 1 after $(elapsed_ms) ms: $(grep -o '(.*)' "$work/out")"
done
