#!/usr/bin/env bash
# Runs a program of the Windows build ($2, then its arguments) under Wine, in the build's own
# prefix ($1): the tests' and the test discovery's emulator. Now and then Wine dies before the
# program starts, printing nothing; such a start is named on standard error and made once more,
# so that a test fails only for what the program does.
source "$(dirname "${BASH_SOURCE[0]}")/shell.bash"
use_wine "$1"
shift
for attempt in 1 2; do
    status=0
    "$wine" "$@" >"$work/out" 2>"$work/err" || status=$?
    if [ "$status" = 0 ] || [ -s "$work/out" ] || [ -s "$work/err" ] || [ "$attempt" = 2 ]; then
        break
    fi
    echo "wine: $1 ended with status $status before printing anything; started once more" >&2
done
cat "$work/out"
cat "$work/err" >&2
exit "$status"
