# Helpers for the window tests and benchmarks: an X server of their own (to kill it, or to size
# its screen), the program under test's output and end, and the picture in its window. Source
# it; it needs a `work` directory, where the program under test writes to out.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts Xvfb with a screen of $1 (WIDTHxHEIGHT) on a display it finds free itself (other
# programs on the machine may start servers meanwhile); sets xvfb_pid and xvfb_display and exports
# DISPLAY. -noreset: a server left without clients would otherwise reset and keep the next client
# waiting.
start_xvfb() {
    : >"$work/xvfb.display"
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset 3>"$work/xvfb.display" \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 200); do
        xvfb_display=$(head -n 1 "$work/xvfb.display")
        if [ -n "$xvfb_display" ] && xdpyinfo -display ":$xvfb_display" >/dev/null 2>&1; then
            export DISPLAY=":$xvfb_display"
            return 0
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    stop_xvfb
    fail "no Xvfb could be started: $(cat "$work/xvfb.log")"
}

# Kills the Xvfb at once, as a crash would, and clears what it leaves behind.
stop_xvfb() {
    [ -z "${xvfb_pid:-}" ] && return 0
    local lock=/tmp/.X$xvfb_display-lock
    kill -KILL "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    if [ "$(tr -d ' ' 2>/dev/null <"$lock")" = "$xvfb_pid" ]; then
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

# The program's output so far, with Unix line ends whatever the platform wrote.
output() {
    tr -d '\r' <"$work/out"
}

# Waits up to 10 s for the line $1 in the program's output.
wait_for_line() {
    for _ in $(seq 100); do
        output | grep -qx "$1" && return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended before printing '$1'"
        sleep 0.1
    done
    fail "no '$1' from the program"
}

# check_picture WINDOW WIDTH HEIGHT EXPECTED.png screenshots the window until it shows EXPECTED
# as the placement rule puts it in WIDTH x HEIGHT (a whole factor, or sharp scaling), centred on
# black, for up to 2 s (a resize is repainted asynchronously). $picture_check is the native
# build's picture_check.
check_picture() {
    local window=$1 width=$2 height=$3 expected=$4 verdict= size=
    for _ in $(seq 20); do
        import -window "$window" "$work/shot.png"
        size=$(identify -format '%wx%h' "$work/shot.png")
        if [ "$size" != "${width}x${height}" ]; then
            verdict="the window is $size"
        elif verdict=$("${picture_check:?}" "$expected" "$work/shot.png" 2>&1); then
            echo "$verdict"
            return 0
        fi
        sleep 0.1
    done
    fail "window of ${width}x${height}: $verdict"
}

# The opening of a match typed into window $1: a name, "3", a card and a move, and the computer's
# answer (it waits 2.5 s before the human is asked again). The headless frame of the same keys is
# partita_headless $'Anna\r31L'.
type_opening() {
    xdotool windowfocus --sync "$1"
    sleep 0.5
    xdotool type --delay 50 'Anna'
    xdotool key Return
    sleep 0.3
    xdotool type --delay 100 '31L'
    sleep 4
}
