#!/usr/bin/env bash
# One whole match on the headless backend under valgrind's memcheck: a name, a match in which
# the human always leaves the first card, Esc at the result, and the farewell screen. Any error
# outside the suppressed system libraries, and any block the program loses, fails the test.
set -euo pipefail
source "$(dirname "$0")/../../support/shell.bash"
test_setup
tool=$1
supp=$(dirname "$0")/system.supp
keys=$'Anna\r3'
for _ in $(seq 18); do
    keys+=1L
done
keys+=$'\e'
valgrind --tool=memcheck --error-exitcode=1 --gen-suppressions=all --suppressions="$supp" \
    --leak-check=full --show-leak-kinds=definite,indirect,possible \
    --errors-for-leak-kinds=definite,indirect,possible \
    "$tool" "$keys" "$work/farewell.png"
