#!/usr/bin/env bash
# tarpolino.exe is reproducible: built twice from the same tree, at different times and into two
# directories of different names and path lengths, the two files are byte-identical; the PE
# header holds no time, and neither build directory nor the source tree is named in the file.
# Arguments: the source tree and the native build's icon tool.
set -euo pipefail
source "$(dirname "$0")/../../support/shell.bash"
test_setup
src=$(realpath "$1")
tool=$(realpath "$2")

jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
start=$(date +%s)
for dir in a second-build; do
    cmake -S "$src" -B "$work/$dir" -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DTARPOLINO_ICON_TOOL=$tool" >/dev/null
    cmake --build "$work/$dir" --target tarpolino -j "$jobs" >"$work/$dir.log" 2>&1 ||
        { tail -n 20 "$work/$dir.log"; fail "the build in $dir"; }
done
echo "two builds of tarpolino.exe in $(( $(date +%s) - start )) s"

one=$work/a/tarpolino.exe
two=$work/second-build/tarpolino.exe
cmp "$one" "$two" || fail "the two builds differ"
echo "byte-identical: $(sha256sum <"$one" | cut -c 1-16), $(stat -c %s "$one") bytes"
header=$(x86_64-w64-mingw32-objdump -p "$one")
grep -q '^Time/Date[[:space:]]*Thu Jan  1 00:00:00 1970$' <<<"$header" ||
    fail "a time in the PE header: $(grep '^Time/Date' <<<"$header")"
paths=$({ strings -a "$one"; strings -a -el "$one"; } | grep -F -e "$work" -e "$src" || true)
[ -z "$paths" ] || fail "build paths in the file: $paths"
echo "no time in the header, no build path in the file"
