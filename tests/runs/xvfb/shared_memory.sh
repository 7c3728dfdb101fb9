#!/usr/bin/env bash
# The game's window on every way its pixels reach the X server: the name entry shows as the
# headless frame draws it, and no memory segment of the game's is readable or writable by another
# user (ipcs -m):
# - a local server takes the memory as a file descriptor: no segment; one reached over TCP (as
#   through ssh -X) and one without MIT-SHM take the pixels through the connection: none either;
# - a server that takes only a segment's number (MIT-SHM 1.1, preloaded): one segment, mode 600;
# - as root, the server and the game in IPC namespaces of their own (a container given only the
#   X socket), where the server's segments of the numbers the game takes hold another picture:
#   the game's shows all the same, its memory handed over as a descriptor or, taken by number,
#   found to be another and not used; and with none of those numbers, the attach refused.
#   Without root those are skipped, after the others.
# - a server without GLX: the same, for the game's own image.
# Without the SDL port's X11 pieces SDL's own framebuffer draws the picture, in a segment of the
# game's user alone (mode 700) where the server is local and has MIT-SHM, with GLX or
# without; the game makes no image to hand over by number, and SDL hands the server its segment
# by number alone: those cases are not tried.
# Arguments: the game binary and the directory of the built binaries.
set -euo pipefail
source "$(dirname "$0")/../../support/shell.bash"
needs_programs Xvfb xdotool import ipcs
test_setup
game=$1
bin=$2
picture_check=$bin/picture_check
pid=
"$bin/partita_headless" '' "$work/intro.png"
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
by_number=(env "LD_PRELOAD=$bin/libshm_by_number.so")

# The modes of the segments that the game made, in its IPC namespace, sorted on one line.
game_segments() {
    local in_game=()
    [ "$(id -u)" != 0 ] || in_game=(nsenter "--ipc=/proc/$pid/ns/ipc")
    "${in_game[@]}" ipcs -m -p | awk -v pid="$pid" '$3 == pid { print $1 }' >"$work/ids"
    "${in_game[@]}" ipcs -m | awk 'NR == FNR { ids[$1]; next } $2 in ids { print $4 }' \
        "$work/ids" - | sort | tr '\n' ' ' | sed 's/ $//'
}

# check NAME XVFB_OPTIONS MODES [COMMAND...]: the game, started through COMMAND, on a server
# started with XVFB_OPTIONS (and xvfb_prefix), shows its picture with segments of MODES alone.
check() {
    local name=$1 modes=$3 segments options=()
    read -ra options <<<"$2"
    shift 3
    start_xvfb 1280x1024 24 "${options[@]}"
    [[ $name != "over TCP"* ]] || export DISPLAY="127.0.0.1$DISPLAY"
    "$@" "$game" </dev/null >"$work/out" 2>"$work/err" &
    pid=$!
    window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" --name '^Il Tarpolino$' |
        head -n 1) || true
    [ -n "$window" ] || fail "$name: no window: $(cat "$work/err")"
    check_picture "$window" 1280 960 "$work/intro.png" | sed "s/^/$name: /"
    segments=$(game_segments)
    ! grep -qE '([1-7].|.[1-7])$' <<<"${segments// /$'\n'}" ||
        fail "$name: a segment of the game's that others may use: modes $segments"
    has_x11_pieces "$bin" || modes=$segments # SDL's own framebuffer
    [ "$segments" = "$modes" ] ||
        fail "$name: the game's segments have modes '${segments}', not '${modes}'"
    echo "$name: the game's segments: ${segments:-none}"
    kill -0 "$pid" 2>/dev/null || fail "$name: the game ended: $(cat "$work/err")"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    stop_xvfb
}

check "local" "" ""
check "over TCP" "-listen tcp" ""
check "no MIT-SHM" "-extension MIT-SHM" ""
check "no GLX" "-extension GLX" ""
if has_x11_pieces "$bin"; then
    check "by number" "" "600" "${by_number[@]}"
else
    echo "by number: not tried, without the SDL port's X11 pieces the game makes no image of its own"
fi

[ "$(id -u)" = 0 ] || skip "the server and the game in IPC namespaces of their own (unshare) need root"
needs_programs unshare nsenter ipcmk
has_x11_pieces "$bin" || skip "the server and the game in IPC namespaces of their own: without the \
SDL port's X11 pieces, SDL hands the server its segment by number, which a server in another \
namespace takes for its own"
in_namespace=(unshare --ipc)
# The server's segments of the numbers that the first images of a game take in a namespace of
# its own (0, 32769, ...), zero-filled: black.
xvfb_prefix=(unshare --ipc sh -c 'for _ in 1 2 3 4; do ipcmk -M 67108864 >/dev/null; done; exec "$@"' sh)
check "separate namespaces" "" "" "${in_namespace[@]}"
check "separate namespaces, by number" "" "" "${by_number[@]}" "${in_namespace[@]}"
xvfb_prefix=(unshare --ipc)
check "separate namespaces, by a number the server has not" "" "" "${by_number[@]}" \
    "${in_namespace[@]}"
