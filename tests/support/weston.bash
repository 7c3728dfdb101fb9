# A Wayland compositor of the tests' own: weston with its x11 backend, its output a window of the
# X server that start_xvfb started (shell.bash), and the kiosk shell, which gives a client's
# window the whole output. Source it after shell.bash.

# Exports the XDG_RUNTIME_DIR and the WAYLAND_DISPLAY ($1) of a compositor of the tests'.
weston_environment() {
    export XDG_RUNTIME_DIR=$work/run WAYLAND_DISPLAY=$1
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}

# Starts weston with an output of $1 x $2 pixels; sets weston_pid, weston_window (its output's X
# window) and the XDG_RUNTIME_DIR and WAYLAND_DISPLAY the game needs, and exports them.
start_weston() {
    weston_environment tarpolino-test
    weston --backend=x11-backend.so --use-pixman --shell=kiosk-shell.so --idle-time=0 \
        --width="$1" --height="$2" --socket="$WAYLAND_DISPLAY" >"$work/weston.log" 2>&1 &
    weston_pid=$!
    weston_window=
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] &&
            weston_window=$(xdotool search --class '^Weston Compositor$' 2>/dev/null | head -n 1) &&
            [ -n "$weston_window" ] && break
        kill -0 "$weston_pid" 2>/dev/null || fail "weston did not start: $(cat "$work/weston.log")"
        sleep 0.1
    done
    [ -n "$weston_window" ] || fail "no weston output window: $(cat "$work/weston.log")"
    # Weston draws the pointer into its output, over the game's window: in the corner, it is
    # left out of the pictures.
    xdotool mousemove --window "$weston_window" "$(($1 - 1))" "$(($2 - 1))"
    pointer_corner="$(($1 - 32)),$(($2 - 32)) $(($1 - 1)),$(($2 - 1))"
}

# Starts weston with its headless backend, which has no input device and so offers no seat; sets
# weston_pid and exports XDG_RUNTIME_DIR and WAYLAND_DISPLAY.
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

# Kills weston at once, as a crash would.
stop_weston() {
    [ -z "${weston_pid:-}" ] && return 0
    kill -KILL "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
    weston_pid=
}

# Waits up to 10 s for weston's output, $1 x $2, to show EXPECTED.png ($3) as check_picture
# (support.bash) wants it, the pointer's corner left out: the game may take that long to start
# under the sanitizers.
wait_for_picture() {
    for _ in 1 2 3 4; do
        (check_picture "$weston_window" "$1" "$2" "$3" "$pointer_corner" >"$work/check.log" 2>&1) && {
            cat "$work/check.log"
            return 0
        }
        kill -0 "$pid" 2>/dev/null || fail "the game ended: $(output) $(cat "$work/err")"
    done
    fail "$(cat "$work/check.log")"
}
