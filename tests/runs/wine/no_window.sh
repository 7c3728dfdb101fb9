#!/usr/bin/env bash
# The Windows game where no window can be made: the two lines of the graphics error, in a message
# box (and on standard output, for a console); its button ends the program with status 1.
# Arguments: the Windows build's directory and the native build's.
source "$(dirname "$0")/../../support/shell.bash"
windows_test "$@"

start_wine tarpolino_no_window.exe
find_window
sleep 0.5
xdotool windowfocus --sync "$window"
xdotool key Return
wait_for_exit 100 "the message box's button"
text=$(output)
echo "$text"
[ "$status" = 1 ] || fail "status $status, not 1"
case "$text" in
"Graphics error: "?*$'\n'"Press any key to halt:") ;;
*) fail "not the two lines of the graphics error" ;;
esac
echo "the message box's button ends the program with status 1"
