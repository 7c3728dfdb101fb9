# Helpers for the window tests and benchmarks: an X server of their own (to kill it, or to size
# its screen), the program under test's output and end, and the picture in its window. Source
# it; it needs a `work` directory, where the program under test writes to out.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Skips the test (exit status 77) unless every tool named is installed.
require_tools() {
    local tool
    for tool; do
        command -v "$tool" >/dev/null || {
            echo "no $tool: skipped"
            exit 77
        }
    done
}

# What a test leaves at its end: the program under test ($pid), its X server, its work directory.
clean_up() {
    [ -z "${pid:-}" ] || kill -KILL "$pid" 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}

# Starts Xvfb with a screen of $1 (WIDTHxHEIGHT) at a depth of $2 bits (24 when not given) on a
# display that it finds free and names once it takes clients (-displayfd): another server on a
# display tried first is never taken for it. Sets xvfb_pid and xvfb_display and exports DISPLAY.
# -noreset: a server left without clients would otherwise reset and keep the next client waiting.
start_xvfb() {
    : >"$work/xvfb.display"
    Xvfb -displayfd 3 -screen 0 "${1}x${2:-24}" -nolisten tcp -noreset \
        3>"$work/xvfb.display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 200); do
        xvfb_display=$(tr -dc 0-9 <"$work/xvfb.display")
        if [ -n "$xvfb_display" ]; then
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
    if [ -r "$lock" ] && [ "$(tr -d ' ' <"$lock")" = "$xvfb_pid" ]; then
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

# check_picture WINDOW WIDTH HEIGHT EXPECTED.png [LEFT_OUT] screenshots the window until it shows
# EXPECTED at the largest whole scale that fits WIDTH x HEIGHT, centred on black, for up to 2 s (a
# resize is repainted asynchronously). LEFT_OUT, "X0,Y0 X1,Y1", is a rectangle of the window not
# compared. With picture_fuzz set (say 5%), colours that close count as equal: a display of 15 or
# 16 bits rounds the palette's.
check_picture() {
    local window=$1 width=$2 height=$3 expected=$4 scale x y differing= blank=()
    [ -z "${5:-}" ] || blank=(-fill black -draw "rectangle $5")
    scale=$(( width / 640 < height / 480 ? width / 640 : height / 480 ))
    x=$(( (width - 640 * scale) / 2 ))
    y=$(( (height - 480 * scale) / 2 ))
    convert -size "${width}x${height}" xc:black \( "$expected" -sample "$((100 * scale))%" \) \
        -geometry "+$x+$y" -composite "${blank[@]}" "$work/expected_window.png"
    for _ in $(seq 20); do
        import -window "$window" "$work/shot.png"
        [ ${#blank[@]} = 0 ] || mogrify "${blank[@]}" "$work/shot.png"
        differing=$(compare ${picture_fuzz:+-fuzz "$picture_fuzz"} -metric AE "$work/shot.png" \
            "$work/expected_window.png" null: 2>&1) &&
            [ "$differing" = 0 ] && break
        sleep 0.1
    done
    [ "$differing" = 0 ] ||
        fail "window of ${width}x${height}: $differing pixels differ from the headless frame at scale $scale"
    echo "window of ${width}x${height} shows the headless frame at scale $scale"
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
