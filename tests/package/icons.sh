#!/usr/bin/env bash
# Each icon is a square picture of cards at its size: the white face covers much of it, but not
# all, and it holds more than two colours (the face, the outlines and the labels).
# Arguments: the directory of the built icons, the application id, the sizes.
set -euo pipefail
dir=$1
id=$2
shift 2
for size in "$@"; do
    png=$dir/${size}x${size}/apps/$id.png
    [ -f "$png" ] || { echo "FAIL: no $png"; exit 1; }
    read -r geometry colours < <(identify -format '%wx%h %k\n' "$png")
    white=$(convert "$png" txt:- | grep -c '#FFFFFFFF' || true)
    share=$(( 100 * white / (size * size) ))
    echo "${size}: ${geometry}, ${colours} colours, ${share}% white"
    [ "$geometry" = "${size}x${size}" ] || { echo "FAIL: $png is $geometry"; exit 1; }
    [ "$colours" -gt 2 ] || { echo "FAIL: $png has $colours colours"; exit 1; }
    [ "$share" -ge 30 ] && [ "$share" -le 90 ] || { echo "FAIL: $png is ${share}% white"; exit 1; }
done
