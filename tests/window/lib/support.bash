# Helpers for the window tests and benchmarks: an X server of their own (to kill it, or to size
# its screen), and the end of the program under test. Source it; it needs a `work` directory.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts Xvfb with a screen of $1 (WIDTHxHEIGHT) on the first display from :50 to :59 that is
# free; sets xvfb_pid and xvfb_display and exports DISPLAY. -noreset: a server left without
# clients would otherwise reset and keep the next client waiting.
start_xvfb() {
    local n
    for n in $(seq 50 59); do
        Xvfb ":$n" -screen 0 "${1}x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        xvfb_display=$n
        for _ in $(seq 100); do
            if xdpyinfo -display ":$n" >/dev/null 2>&1; then
                export DISPLAY=":$n"
                return 0
            fi
            kill -0 "$xvfb_pid" 2>/dev/null || break # that display is taken
            sleep 0.05
        done
        stop_xvfb
    done
    fail "no Xvfb could be started on :50 to :59"
}

# Kills the Xvfb at once, as a crash would, and clears what it leaves behind.
stop_xvfb() {
    [ -z "${xvfb_pid:-}" ] && return 0
    local lock=/tmp/.X$xvfb_display-lock
    kill -KILL "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    if [ "$(tr -d ' ' <"$lock" 2>/dev/null)" = "$xvfb_pid" ]; then
        rm -f "$lock" "/tmp/.X11-unix/X$xvfb_display"
    fi
    xvfb_pid=
}

# CPU time of process $1 in clock ticks (user + system), or nothing once it is gone.
cpu_ticks() {
    [ -r "/proc/$1/stat" ] || return 0
    awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat" 2>/dev/null || true
}

# Sets status once the program has ended, waiting up to $1 tenths of a second; fails naming $2
# and the CPU the program used meanwhile otherwise.
wait_for_exit() {
    local start
    start=$(cpu_ticks "$pid")
    for _ in $(seq "$1"); do
        if ! kill -0 "$pid" 2>/dev/null; then
            status=0
            wait "$pid" || status=$?
            pid=
            return 0
        fi
        sleep 0.1
    done
    fail "still running $(($1 / 10)).$(($1 % 10)) s after $2, having used $(($(cpu_ticks "$pid") - start)) ticks of CPU"
}
