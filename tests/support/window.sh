# Sourced by the window tests: no display skips (status 77); a work directory and the program's
# pid, both cleaned up at the end; and the steps they share. The program under test writes to
# $work/out.
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
    echo "no DISPLAY: window test skipped"
    exit 77
fi
work=$(mktemp -d)
pid=
cleanup() {
    [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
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

# Sets status to the program's exit status, once it ends within $1 s (default 5).
wait_for_exit() {
    local seconds=${1:-5}
    for _ in $(seq $((seconds * 10))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            status=0
            wait "$pid" || status=$?
            pid=
            return 0
        fi
        sleep 0.1
    done
    fail "the program is still running $seconds s later"
}

# check_picture WINDOW WIDTH HEIGHT EXPECTED.png screenshots the window until it shows EXPECTED at
# the largest whole scale that fits WIDTH x HEIGHT, centred on black, for up to 2 s (a resize is
# repainted asynchronously).
check_picture() {
    local window=$1 width=$2 height=$3 expected=$4 scale x y differing=
    scale=$(( width / 640 < height / 480 ? width / 640 : height / 480 ))
    x=$(( (width - 640 * scale) / 2 ))
    y=$(( (height - 480 * scale) / 2 ))
    convert -size "${width}x${height}" xc:black \( "$expected" -sample "$((100 * scale))%" \) \
        -geometry "+$x+$y" -composite "$work/expected_window.png"
    for _ in $(seq 20); do
        import -window "$window" "$work/shot.png"
        differing=$(compare -metric AE "$work/shot.png" "$work/expected_window.png" null: 2>&1) &&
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
