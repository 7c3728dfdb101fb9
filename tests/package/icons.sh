#!/usr/bin/env bash
# Each icon is a square picture of cards at its size: the white face covers much of it, but not
# all, and it holds more than two colours (the face, the outlines and the labels).
# Arguments: the directory of the built icons, the application id, the sizes.
source "$(dirname "$0")/../support/shell.bash"
dir=$1
id=$2
shift 2
for size in "$@"; do
    png=$dir/${size}x${size}/apps/$id.png
    [ -f "$png" ] || fail "no $png"
    read -r geometry colours < <(identify -format '%wx%h %k\n' "$png")
    white=$(convert "$png" txt:- | grep -c '#FFFFFFFF' || true)
    share=$(( 100 * white / (size * size) ))
    echo "${size}: ${geometry}, ${colours} colours, ${share}% white"
    [ "$geometry" = "${size}x${size}" ] || fail "$png is $geometry"
    [ "$colours" -gt 2 ] || fail "$png has $colours colours"
    [ "$share" -ge 30 ] && [ "$share" -le 90 ] || fail "$png is ${share}% white"
done
