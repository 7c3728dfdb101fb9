#!/usr/bin/env bash
# The real game on X displays that share no memory with it, where the window's pixels go through
# the connection: an Xvfb without MIT-SHM, and one reached over TCP as through ssh -X. Each
# shows the name entry as the headless frame draws it, and the game runs on.
# Arguments: the game binary and the directory of the built binaries.
set -euo pipefail
game=$1
bin=$2
picture_check=$bin/picture_check
source "$(dirname "$0")/../../support/shell.bash"
needs_programs Xvfb xdotool import
test_setup
"$bin/partita_headless" '' "$work/intro.png"

for server in "no MIT-SHM:-extension MIT-SHM" "over TCP:-listen tcp"; do
    name=${server%%:*}
    read -ra options <<<"${server#*:}"
    start_xvfb 1280x1024 24 "${options[@]}"
    [ "$name" != "over TCP" ] || export DISPLAY="127.0.0.1$DISPLAY"
    "$game" </dev/null >"$work/out" 2>"$work/err" &
    pid=$!
    window=$(find_window "$pid") || fail "$name: no window: $(output) $(cat "$work/err")"
    check_picture "$window" 1280 960 "$work/intro.png" | sed "s/^/$name: /"
    kill -0 "$pid" 2>/dev/null || fail "$name: the game ended: $(cat "$work/err")"
    kill_tree "$pid"
    stop_xvfb
done
