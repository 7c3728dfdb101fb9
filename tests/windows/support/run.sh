#!/usr/bin/env bash
# Runs a program of the Windows build ($2, then its arguments) under Wine, in the build's own
# prefix ($1), quiet and without Wine's first-run dialogs: the tests' and the test discovery's
# emulator. Now and then Wine dies before the program starts, printing nothing; such a start is
# named on standard error and made once more, so that a test fails only for what the program does.
set -uo pipefail
export WINEPREFIX=$1/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
shift
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2; do
    /usr/lib/wine/wine64 "$@" >"$out" 2>"$err"
    status=$?
    if [ "$status" = 0 ] || [ -s "$out" ] || [ -s "$err" ] || [ "$attempt" = 2 ]; then
        break
    fi
    echo "wine: $1 ended with status $status before printing anything; started once more" >&2
done
cat "$out"
cat "$err" >&2
exit "$status"
