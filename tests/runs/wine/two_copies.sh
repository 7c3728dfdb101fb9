#!/usr/bin/env bash
# Where the Windows game's window opens is the system's choice (Windows moves each new window on
# from the last, so a second copy does not open over the first): two copies under Wine, started
# as a launcher may with the place asked for their windows, open there, the size kept; Esc and a
# key end each with status 0.
set -euo pipefail
source "$(dirname "$0")/../../support/shell.bash"
source "$(dirname "$0")/../../support/wine.bash"
build=$1
windows_test "$build"

# Wine's drive Z: is the root of the file system.
game=$(realpath "$build/tarpolino.exe")
game=Z:${game//\//\\}
places=("100 50" "300 200")
windows=()
pids=()
for place in "${places[@]}"; do
    read -r x y <<<"$place"
    "$(wine_binary "$build")" "$build/start_at.exe" "$x" "$y" "$game" >/dev/null 2>&1 &
    pids+=($!)
    window=
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name '^Il Tarpolino$' |
                 grep -vxF -e "${windows[@]:-none}" | head -n 1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "no window for the copy placed at $x,$y"
    windows+=("$window")
done

read -r first_x first_y width height < <(window_geometry "${windows[0]}")
first_size=${width}x$height
read -r second_x second_y width height < <(window_geometry "${windows[1]}")
second_size=${width}x$height
echo "asked 100,50: window at $first_x,$first_y ($first_size); asked 300,200: at $second_x,$second_y ($second_size)"
((second_x - first_x == 200 && second_y - first_y == 150)) ||
    fail "the windows are not where the system was asked to place them"
[ "$first_size" = "$second_size" ] || fail "the two windows differ in size"

for i in 1 0; do
    xdotool windowfocus --sync "${windows[$i]}"
    xdotool key Escape
    sleep 0.5
    xdotool key space
    expect_exit 0 "${pids[$i]}" 100 "Esc and a key"
    echo "Esc and a key: status 0"
done
