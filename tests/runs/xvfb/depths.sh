#!/usr/bin/env bash
# The real game on X displays of every depth, each an Xvfb of its own:
# - 15, 16 and 24 bits: the name entry shows as the headless frame draws it, drawn into the
#   program's own image shared with the X server, with no GL library loaded;
# - 30 bits (deep colour), whose pixels SDL cannot draw into itself: the same picture, through
#   SDL's texture;
# - 32 bits, where Xvfb makes such a screen (Debian's does not);
# - 8 bits: "Graphics error: " with the reason (the bits a pixel; without the SDL port's X11
#   pieces, that SDL cannot draw there), in a message box (standard output is no terminal) whose
#   OK ends the program with status 1; started from a terminal, there and with no box, a key
#   typed there ending it with status 1.
# Arguments: the game binary and the directory of the built binaries.
set -euo pipefail
game=$1
bin=$2
picture_check=$bin/picture_check
source "$(dirname "$0")/../../support/shell.bash"
needs_programs Xvfb xdotool xwininfo import
test_setup
"$bin/partita_headless" '' "$work/intro.png"

depths=(15 16 24 30)
# Tried in a subshell of its own set-up, which stops the server again.
if (test_setup && start_xvfb 640x480 32) 2>/dev/null; then
    depths+=(32)
else
    echo "Xvfb makes no 32-bit screen: not tried"
fi
for depth in "${depths[@]}"; do
    start_xvfb 1280x1024 "$depth"
    "$game" </dev/null >"$work/out" 2>"$work/err" &
    pid=$!
    window=$(find_window "$pid") || fail "depth $depth: no window: $(output) $(cat "$work/err")"
    picture_fuzz=
    # The palette rounded to 5 or 6 bits a colour, and back by the screenshot, black as (8, 0, 8).
    [ "$depth" -gt 16 ] || picture_fuzz=5%
    check_picture "$window" 1280 960 "$work/intro.png" | sed "s/^/depth $depth: /"
    gl=$(grep -cE 'libGLX|libEGL|_dri\.so|libLLVM' "/proc/$pid/maps" || true)
    if [ "$depth" != 30 ] && has_x11_pieces "$bin"; then
        [ "$gl" = 0 ] || fail "depth $depth: GL libraries loaded"
        echo "depth $depth: drawn into the window with no GL library loaded"
    fi
    kill_tree "$pid"
    stop_xvfb
done

# The message box's window; its name is UTF-8 text, which xdotool does not match.
message_box() {
    xwininfo -root -tree | awk '/"Il Tarpolino"/ { print $1; exit }'
}

start_xvfb 1280x1024 8
"$game" </dev/null >"$work/out" 2>"$work/err" &
pid=$!
box=
for _ in $(seq 100); do
    box=$(message_box)
    [ -n "$box" ] && break
    kill -0 "$pid" 2>/dev/null || fail "depth 8: no message box, the game ended: $(output)"
    sleep 0.1
done
[ -n "$box" ] || fail "depth 8: no message box: $(output)"
# Without its X11 pieces the SDL port cannot learn the bits a pixel of a display SDL cannot draw on.
reason="a display of 8 bits a pixel; the game needs 15 or more"
has_x11_pieces "$bin" || reason="a display of a kind SDL cannot draw on; the game needs 15 bits a pixel or more"
[ "$(output)" = "Graphics error: Graphics hardware not detected ($reason)"$'\nPress any key to halt:' ] ||
    fail "depth 8: the program wrote: $(output)"
xdotool windowfocus --sync "$box"
xdotool key Return
expect_exit 1 "$pid" 50 "OK in the message box (depth 8)"
echo "depth 8: $(output | head -n 1), in a message box; OK: status 1"

# Started from a terminal: the two lines there and no box; a key typed there ends it.
mkfifo "$work/keys"
script -qec "$game" /dev/null <"$work/keys" >"$work/out" 2>&1 &
pid=$!
exec 3>"$work/keys"
for _ in $(seq 100); do
    output | grep -q 'Press any key to halt:$' && break
    sleep 0.1
done
output | grep -q 'Press any key to halt:$' || fail "depth 8 on a terminal: $(output)"
sleep 0.5
[ -z "$(message_box)" ] || fail "depth 8 on a terminal: a message box as well"
printf x >&3
exec 3>&-
expect_exit 1 "$pid" 50 "a key on the terminal (depth 8)"
echo "depth 8 on a terminal: the two lines there, no message box; a key: status 1"
