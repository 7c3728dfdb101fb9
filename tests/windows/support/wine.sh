# Sourced by the Windows window tests: Wine as the build runs it, on top of the steps all window
# tests share. Arguments: the Windows build's directory and the native build's.
. "$(dirname "${BASH_SOURCE[0]}")/../../support/window.sh"
build=$1
native=$2
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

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
