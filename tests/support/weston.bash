# A Wayland compositor of the tests' own: weston with its x11 backend, its output a window of the
# X server that start_xvfb started, and the kiosk shell, which gives a client's window the whole
# output. A library of functions: sourcing it does nothing. Source it after shell.bash.
# shellcheck disable=SC2154 # $work is shell.bash's

# weston_output: prints weston's output window on the X display, when there is one.
weston_output() {
    xdotool search --class '^Weston Compositor$' 2>/dev/null | head -n 1
}

# weston_environment NAME: exports the XDG_RUNTIME_DIR and the WAYLAND_DISPLAY, NAME, of a
# compositor of the tests'.
weston_environment() {
    export XDG_RUNTIME_DIR=$work/run WAYLAND_DISPLAY=$1
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}

# start_weston WIDTH HEIGHT: starts weston with an output of that size and exports the
# XDG_RUNTIME_DIR and WAYLAND_DISPLAY a client needs; stop_weston, or the end of the script,
# kills it.
start_weston() {
    weston_environment tarpolino-test
    weston --backend=x11-backend.so --use-pixman --shell=kiosk-shell.so --idle-time=0 \
        --width="$1" --height="$2" --socket="$WAYLAND_DISPLAY" >"$work/weston.log" 2>&1 &
    weston_pid=$!
    local output=
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && output=$(weston_output) && [ -n "$output" ] &&
            break
        kill -0 "$weston_pid" 2>/dev/null || fail "weston did not start: $(cat "$work/weston.log")"
        sleep 0.1
    done
    [ -n "$output" ] || fail "no weston output window: $(cat "$work/weston.log")"
    # Weston draws the pointer into its output, over the game's window: in the corner, it is
    # left out of the pictures (pointer_corner).
    xdotool mousemove --window "$output" "$(($1 - 1))" "$(($2 - 1))"
}

# start_seatless_weston: starts weston with its headless backend, which has no input device and
# so offers no seat, and exports XDG_RUNTIME_DIR and WAYLAND_DISPLAY; stop_weston, or the end of
# the script, kills it.
start_seatless_weston() {
    weston_environment tarpolino-seatless
    weston --backend=headless-backend.so --use-pixman --shell=kiosk-shell.so --idle-time=0 \
        --socket="$WAYLAND_DISPLAY" >"$work/weston.log" 2>&1 &
    weston_pid=$!
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && return 0
        kill -0 "$weston_pid" 2>/dev/null || fail "weston did not start: $(cat "$work/weston.log")"
        sleep 0.1
    done
    fail "no weston socket: $(cat "$work/weston.log")"
}

# pointer_corner WIDTH HEIGHT: prints the corner of an output of that size where start_weston
# put the pointer, as check_picture leaves a rectangle out.
pointer_corner() {
    echo "$(($1 - 32)),$(($2 - 32)) $(($1 - 1)),$(($2 - 1))"
}

# Kills weston at once, as a crash would.
stop_weston() {
    [ -n "${weston_pid:-}" ] || return 0
    kill_tree "$weston_pid"
    weston_pid=
}

# wait_for_picture WIDTH HEIGHT EXPECTED.png PID: waits up to 10 s for weston's output, of that
# size, to show the picture as check_picture (shell.bash) wants it, the pointer's corner left
# out, while the game PID runs: it may take that long to start under the sanitizers.
wait_for_picture() {
    local output
    output=$(weston_output)
    for _ in 1 2 3 4; do
        (check_picture "$output" "$1" "$2" "$3" "$(pointer_corner "$1" "$2")") \
            >"$work/check.log" 2>&1 && {
            cat "$work/check.log"
            return 0
        }
        kill -0 "$4" 2>/dev/null || fail "the game ended: $(output) $(cat "$work/err")"
    done
    fail "$(cat "$work/check.log")"
}
