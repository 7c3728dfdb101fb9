#!/usr/bin/env bash
# With testing off the game configures with none of the test tools' packages to be found, and
# links only its own run-time libraries.
# Argument: the source directory.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S "$1" -B "$work" -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; exit 1; }
link=$(cat "$work/CMakeFiles/tarpolino.dir/link.txt")
echo "$link"
grep -q SDL2 <<<"$link"
! grep -Eiq 'png|gtest|benchmark|X11|hershey' <<<"$link"
