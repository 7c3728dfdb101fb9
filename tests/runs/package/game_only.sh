#!/usr/bin/env bash
# With testing off the game configures with none of the test tools' packages to be found, and
# links only its own run-time libraries.
# Argument: the source directory.
set -euo pipefail
source "$(dirname "$0")/../../support/shell.bash"
test_setup
cmake -S "$1" -B "$work" -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; exit 1; }
# The libraries on the link line (the objects' names say nothing of them).
libraries=$(grep -oE '(^| )(-l[^ ]+|[^ ]+\.(a|so))' "$work/CMakeFiles/tarpolino.dir/link.txt")
echo "$libraries"
grep -q SDL2 <<<"$libraries"
grep -q Xext <<<"$libraries"
! grep -Eiq 'png|gtest|benchmark|hershey' <<<"$libraries"
