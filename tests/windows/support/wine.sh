# Sourced by the Windows window tests: arguments, Wine as the build runs it, and the steps they
# share. Arguments: the Windows build's directory and the native build's.
set -euo pipefail
build=$1
native=$2
if [ -z "${DISPLAY:-}" ]; then
    echo "no DISPLAY: window test skipped"
    exit 77
fi
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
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

# Starts $1 (a program of the Windows build) under Wine; sets pid. Its output goes to
# $work/out, with Windows' line ends.
start() {
    /usr/lib/wine/wine64 "$build/$1" >"$work/out" 2>"$work/err" &
    pid=$!
}

# Sets window to the first visible window titled $1 (default "Il Tarpolino"), within 30 s.
find_window() {
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^${1:-Il Tarpolino}\$" | head -n 1) ||
        true
    [ -n "$window" ] || fail "no window titled '${1:-Il Tarpolino}'"
}

# Sets status to the program's exit status, once it ends within 10 s.
wait_for_exit() {
    for _ in $(seq 100); do
        if ! kill -0 "$pid" 2>/dev/null; then
            status=0
            wait "$pid" || status=$?
            pid=
            return 0
        fi
        sleep 0.1
    done
    fail "the program is still running 10 s later"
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

# The program's output so far, with Unix line ends.
output() {
    tr -d '\r' <"$work/out"
}
