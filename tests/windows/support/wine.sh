# Sourced by the Windows window tests: no display skips (status 77); Wine as the build runs it;
# a work directory and the program's pid, cleaned up at the end; the steps all window tests share.
# Arguments: the Windows build's directory and the native build's.
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
    echo "no DISPLAY: window test skipped"
    exit 77
fi
build=$1
native=$2
picture_check=$native/picture_check
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
work=$(mktemp -d)
pid=
cleanup() {
    [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../../window/lib/support.bash"

# Starts $1, a program of the Windows build, under Wine; sets pid.
start() {
    /usr/lib/wine/wine64 "$build/$1" >"$work/out" 2>"$work/err" &
    pid=$!
}

# Sets window to the first visible window titled "Il Tarpolino", within 30 s.
find_window() {
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Il Tarpolino$' | head -n 1) ||
        true
    [ -n "$window" ] || fail "no window titled 'Il Tarpolino'"
}
