#!/usr/bin/env bash
# The real game on an X server that takes its image in shared memory (a System V segment by its
# number, MIT-SHM 1.1 preloaded) but never tells that it has copied it: a stand-in between the
# game and Xvfb drops every MIT-SHM completion event. The game once waited for the first one for
# ever, a black window that no key reached; it sends the picture through the connection instead:
# the name entry shows as the headless frame draws it, the opening of a match typed into it
# shows as the headless frame after the same keys, and Esc and a key end it with status 0.
# Needs the SDL port's X11 pieces, the game's own image.
# Arguments: the game binary and the directory of the built binaries.
set -euo pipefail
source "$(dirname "$0")/../../support/shell.bash"
needs_programs Xvfb xdotool import
has_x11_pieces "$2" || skip "the game's own image needs the SDL port's X11 pieces"
test_setup
game=$1
bin=$2
picture_check=$bin/picture_check
# The same clock second for the game and the headless frames, so both shuffle alike.
preload=$bin/libfixed_time.so:$bin/libshm_by_number.so
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
LD_PRELOAD=$bin/libfixed_time.so "$bin/partita_headless" '' "$work/intro.png"
LD_PRELOAD=$bin/libfixed_time.so "$bin/partita_headless" $'Anna\r31L' "$work/opening.png"
start_xvfb 1280x1024

# The stand-in on a display number that no server has: the game takes it for a local server.
proxy=
for n in $(seq 200 299); do
    [ -e "/tmp/.X11-unix/X$n" ] || grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix || {
        proxy=$n
        break
    }
done
[ -n "$proxy" ] || fail "no free display number for the stand-in"
at_exit "rm -f /tmp/.X11-unix/X$proxy"
/usr/bin/python3 "$(dirname "$0")/../../support/x_proxy.py" "/tmp/.X11-unix/X${DISPLAY#:}" \
    "/tmp/.X11-unix/X$proxy" >"$work/proxy.out" &
for _ in $(seq 100); do
    ! grep -qx ready "$work/proxy.out" || break
    sleep 0.1
done
grep -qx ready "$work/proxy.out" || fail "no stand-in X server"

DISPLAY=:$proxy LD_PRELOAD=$preload "$game" </dev/null >"$work/out" 2>"$work/err" &
pid=$!
window=$(find_window "$pid")
check_picture "$window" 1280 960 "$work/intro.png"
type_opening "$window"
check_picture "$window" 1280 960 "$work/opening.png"
echo "no completion: the keys typed arrived and the picture follows them"
xdotool key Escape
sleep 0.5
xdotool key space
expect_exit 0 "$pid" 50 "Esc and a key, with no completion"
echo "no completion: Esc and a key end the game with status 0"
