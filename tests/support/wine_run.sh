#!/usr/bin/env bash
# Runs a program of the Windows build ($2, then its arguments) under Wine, in the build's own
# prefix ($1): the tests' and the test discovery's emulator. Now and then Wine dies before the
# program starts, printing nothing, or its loader trips on its own bookkeeping as the process
# ends ("Inconsistency detected by ld.so"), after the program's own end; such a run is named on
# standard error and made once more, so that a test fails only for what the program does.
set -euo pipefail
source "$(dirname "$0")/shell.bash"
source "$(dirname "$0")/wine.bash"
test_setup
use_wine "$1"
wine=$(wine_binary "$1")
shift
for attempt in 1 2; do
    status=0
    "$wine" "$@" >"$work/out" 2>"$work/err" || status=$?
    if [ "$status" = 0 ] || [ "$attempt" = 2 ]; then
        break
    fi
    if grep -q '^Inconsistency detected by ld.so' "$work/err" "$work/out"; then
        echo "wine: $1 ended with status $status in Wine's loader; run once more" >&2
    elif [ -s "$work/out" ] || [ -s "$work/err" ]; then
        break
    else
        echo "wine: $1 ended with status $status before printing anything; started once more" >&2
    fi
done
cat "$work/out"
cat "$work/err" >&2
exit "$status"
