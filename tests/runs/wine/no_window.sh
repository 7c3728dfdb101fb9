#!/usr/bin/env bash
# The Windows game where no window can be made: the two lines of the graphics error, in a message
# box (and on standard output, for a console); its button ends the program with status 1.
# Arguments: the Windows build's directory and the native build's.
set -euo pipefail
source "$(dirname "$0")/../../support/shell.bash"
source "$(dirname "$0")/../../support/wine.bash"
build=$1
windows_test "$build"

start_wine "$build" tarpolino_no_window.exe
pid=$!
window=$(find_window)
sleep 0.5
xdotool windowfocus --sync "$window"
xdotool key Return
expect_exit 1 "$pid" 100 "the message box's button"
text=$(output)
echo "$text"
case "$text" in
"Graphics error: "?*$'\n'"Press any key to halt:") ;;
*) fail "not the two lines of the graphics error" ;;
esac
echo "the message box's button ends the program with status 1"
