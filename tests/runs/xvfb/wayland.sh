#!/usr/bin/env bash
# The real game on a Wayland compositor (weston, shown in an Xvfb of its own):
# - in a Wayland session with no X server for the game (no DISPLAY): the name entry appears as the
#   headless frame draws it, with nothing written into the user's cache (XDG_CACHE_HOME, where
#   Mesa would keep the shaders of the GL that draws the window); a name, "3", a card and a move
#   typed into the compositor arrive, and the table shows as the headless frame after the same
#   keys; the compositor killed, the game is gone within a second with status 1 and one line on
#   stderr;
# - with SDL_VIDEODRIVER=wayland beside an X display: the game opens on the compositor, not on
#   the X display, and Esc and a key end it with status 0;
# - on a connection to the compositor handed over (WAYLAND_SOCKET), as a compositor starts a
#   client: the game shows on it, and Esc and a key end it with status 0;
# - on a compositor that offers no seat (no input device), with no X display: status 1 and a
#   line that says so, where SDL itself would crash.
# Arguments: the game binary and the directory of the built binaries.
set -euo pipefail
game=$1
bin=$2
picture_check=$bin/picture_check
source "$(dirname "$0")/../../support/shell.bash"
source "$(dirname "$0")/../../support/weston.bash"
needs_programs Xvfb xdotool weston import
test_setup
# The same clock second for the game and the headless frames, so both shuffle alike.
export LD_PRELOAD=$bin/libfixed_time.so
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
"$bin/partita_headless" '' "$work/intro.png"
"$bin/partita_headless" $'Anna\r31L' "$work/opening.png"

# An output of 1340 x 1040: the frame at scale 2 with a black margin, where the pointer is.
start_xvfb 1600x1200
start_weston 1340 1040

# The user's cache, where Mesa's shader cache on a full disk ended the game (SIGBUS).
mkdir "$work/cache"
env -u DISPLAY -u SDL_VIDEODRIVER XDG_CACHE_HOME="$work/cache" "$game" </dev/null >"$work/out" \
    2>"$work/err" &
pid=$!
wait_for_picture 1340 1040 "$work/intro.png" "$pid"
echo "no DISPLAY: the name entry shows on the compositor"
[ -z "$(ls -A "$work/cache")" ] || fail "the game wrote into the user's cache: $(ls -AR "$work/cache")"
echo "nothing written into the user's cache (no shader cache of Mesa's)"
type_opening "$(weston_output)"
wait_for_picture 1340 1040 "$work/opening.png" "$pid"
echo "keys typed into the compositor arrived"
said=$(wc -l <"$work/err") # of window decorations, on the way
stop_weston
expect_exit 1 "$pid" 10 "the compositor was killed"
last_words=$(tail -n "+$((said + 1))" "$work/err")
[[ -n "$last_words" && "$(wc -l <<<"$last_words")" = 1 ]] ||
    fail "stderr after the compositor was killed: $last_words"
echo "the compositor killed: the game ended at once with status 1: $last_words"

start_weston 1340 1040
SDL_VIDEODRIVER=wayland "$game" </dev/null >"$work/out" 2>"$work/err" &
pid=$!
wait_for_picture 1340 1040 "$work/intro.png" "$pid"
[ -z "$(xdotool search --name '^Il Tarpolino$' 2>/dev/null)" ] ||
    fail "SDL_VIDEODRIVER=wayland, yet a window on the X display"
echo "SDL_VIDEODRIVER=wayland beside an X display: the game shows on the compositor"
xdotool windowfocus --sync "$(weston_output)"
xdotool key Escape
sleep 0.5
xdotool key space
expect_exit 0 "$pid" 50 "Esc and a key"
echo "Esc and a key: status 0"

# The connection handed over, as a compositor hands one to a client it starts (WAYLAND_SOCKET),
# with no name of a compositor or an X display beside it.
/usr/bin/python3 -c 'import os, socket, sys
connection = socket.socket(socket.AF_UNIX)
connection.connect(sys.argv[1])
os.set_inheritable(connection.fileno(), True)
os.environ["WAYLAND_SOCKET"] = str(connection.fileno())
os.execv(sys.argv[2], sys.argv[2:])' "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" \
    /usr/bin/env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" \
    </dev/null >"$work/out" 2>"$work/err" &
pid=$!
wait_for_picture 1340 1040 "$work/intro.png" "$pid"
xdotool windowfocus --sync "$(weston_output)"
xdotool key Escape
sleep 0.5
xdotool key space
expect_exit 0 "$pid" 50 "Esc and a key, on the connection handed over"
echo "WAYLAND_SOCKET: the game shows on the compositor, and Esc and a key end it with status 0"

stop_weston
start_seatless_weston
env -u DISPLAY -u SDL_VIDEODRIVER "$game" </dev/null >"$work/out" 2>"$work/err" &
pid=$!
expect_exit 1 "$pid" 100 "the start on a compositor with no seat"
grep -q 'no seat' "$work/out" "$work/err" ||
    fail "on a compositor with no seat, nothing says so: $(output) $(cat "$work/err")"
echo "a compositor with no seat: status 1: $(cat "$work/out" "$work/err" | grep 'no seat')"
