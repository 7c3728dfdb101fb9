#!/usr/bin/env bash
# The Windows key codes under Wine, in a real window: a table of keys typed with xdotool gives
# the codes the Linux build gives for the same keys (checked against the native SDL window as
# well); Alt+Enter toggles fullscreen and gives no code; Esc ends the program with status 0, and
# so does closing its window.
# Arguments: the Windows build's directory and the native build's.
set -euo pipefail
source "$(dirname "$0")/../../support/shell.bash"
source "$(dirname "$0")/../../support/wine.bash"
build=$1
native=$2
windows_test "$build"

# Each key and the codes getch() returns for it on Linux, Num Lock on at first: the keypad types
# digits until Num Lock is pressed. Xvfb's layout is the US one, whose AltGr (ISO_Level3_Shift)
# types a letter as it is.
table=(
    "a" "97"
    "shift+a" "65"
    "1" "49"
    "KP_End" "49"
    "space" "32"
    "BackSpace" "8"
    "Tab" "9"
    "Return" "13"
    "KP_Enter" "13"
    "ctrl+a" "1"
    "ctrl+shift+c" "3"
    "F1" "0 59"
    "F10" "0 68"
    "F11" "0 133"
    "F12" "0 134"
    "Home" "0 71"
    "Up" "0 72"
    "Prior" "0 73"
    "Left" "0 75"
    "Right" "0 77"
    "End" "0 79"
    "Down" "0 80"
    "Next" "0 81"
    "Insert" "0 82"
    "Delete" "0 83"
    "Num_Lock" ""
    "KP_End" "0 79"
    "KP_Delete" "0 83"
    "KP_Begin" ""
    "Num_Lock" ""
    "alt+a" "0 30"
    "alt+m" "0 50"
    "alt+q" "0 16"
    "alt+z" "0 44"
    "alt+shift+p" "0 25"
    "alt+1" "49"
    "ctrl+alt+e" "5"
    "ISO_Level3_Shift+e" "101"
    "Shift_L" ""
    "Control_L" ""
    "Alt_L" ""
)
keys=()
expected=""
for ((i = 0; i < ${#table[@]}; i += 2)); do
    keys+=("${table[i]}")
    expected+="${table[i + 1]:+${table[i + 1]} }"
done
# Accented letters typed as text, through the layout: è à ù ò ì é.
accented='èàùòìé'
expected+="138 133 151 149 141 130 27 "

received() {
    tr -d '\r' <"$1" | grep '^key ' | cut -d' ' -f2 | tr '\n' ' '
}

# Types the table into window $1, whose program writes to $2, then the accented letters and Esc.
# Num Lock is the X server's, as earlier programs left it: keypad 5 types "5" (53) only with it
# on, and is pressed until it does.
expected="53 $expected"
type_keys() {
    xdotool windowfocus --sync "$1"
    sleep 0.3
    xdotool key KP_Begin
    sleep 0.5
    if [ -z "$(received "$2")" ]; then
        xdotool key Num_Lock KP_Begin
    fi
    xdotool key --delay 60 "${keys[@]}"
    type_text --delay 60 "$accented"
    xdotool key Escape
}

start_wine "$build" tasti_eco.exe
pid=$!
wait_for_line shown "$pid"
window=$(find_window)
read -r _ _ width height < <(window_geometry "$window")
windowed="${width}x${height}"
# Waits up to 5 s for the window to be $1 pixels large.
wait_for_size() {
    for _ in $(seq 50); do
        read -r _ _ width height < <(window_geometry "$window")
        [ "${width}x${height}" = "$1" ] && return 0
        sleep 0.1
    done
    fail "$2: a window of ${width}x${height}, not $1"
}
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
xdotool windowfocus --sync "$window"
sleep 0.3
xdotool key alt+Return
wait_for_size "${screen_width}x${screen_height}" "Alt+Enter"
xdotool key alt+Return
wait_for_size "$windowed" "Alt+Enter again"
echo "Alt+Enter toggles a fullscreen window of ${screen_width}x${screen_height} and back"

type_keys "$window" "$work/out"
expect_exit 0 "$pid" 100 "Esc"
windows_keys=$(received "$work/out")
[ "$windows_keys" = "$expected" ] ||
    fail "keys received under Wine: $windows_keys
expected from the Linux build:  $expected"
echo "keys arrived as on Linux: $windows_keys"

# The same keys in the native build's window.
"$native/tasti_eco" >"$work/native" 2>/dev/null &
native_pid=$!
for _ in $(seq 100); do
    grep -qx shown "$work/native" && break
    sleep 0.1
done
native_window=$(xdotool search --onlyvisible --pid "$native_pid" --name '^Il Tarpolino$' | head -n 1)
[ -n "$native_window" ] || fail "no native window"
type_keys "$native_window" "$work/native"
expect_exit 0 "$native_pid" 100 "Esc in the native window"
[ "$(received "$work/native")" = "$windows_keys" ] ||
    fail "the native window received $(received "$work/native")"
echo "the native window received the same"

# Closing the window.
start_wine "$build" tasti_eco.exe
pid=$!
wait_for_line shown "$pid"
"$native/close_window" "$(find_window)"
expect_exit 0 "$pid" 100 "closing the window"
echo "closing the window ends the program with status 0"
