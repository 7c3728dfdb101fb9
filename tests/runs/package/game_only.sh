#!/usr/bin/env bash
# With testing off the game configures with none of the test tools' packages to be found, and
# links only its own run-time libraries; where libpng is found it draws and installs the icons.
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
if grep -Eiq 'png|gtest|benchmark|hershey' <<<"$libraries"; then
    fail "the game alone links a test tool's library"
fi
# Where libpng is there, the game alone draws its icons too, so that an install has them.
cmake -S "$1" -B "$work/with-png" -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; exit 1; }
grep -qx 'TARPOLINO_ICONS:BOOL=ON' "$work/with-png/CMakeCache.txt"
grep -q 'share/icons/hicolor' "$work/with-png/cmake_install.cmake"
