#!/usr/bin/env bash
# CPU that the Windows game spends under Wine while it waits at its first question (the name),
# counted by Linux for the game's process and for the wineserver together, over 20 s.
#   bench/windows/idle_cpu.sh BUILD-WIN     (in a display: xvfb-run -a, or DISPLAY=:N)
set -euo pipefail
source "$(dirname "$0")/../../tests/support/shell.bash"
source "$(dirname "$0")/../../tests/support/wine.bash"
test_setup
build=$(realpath "$1")
use_wine "$build"
at_exit end_wine
start_wine "$build" tarpolino.exe
pid=$!
find_window "$pid" >/dev/null
sleep 2
server=$(wine_server_pid)
# utime + stime of the processes, in clock ticks.
ticks() {
    local total=0 p
    for p in "$@"; do
        [ -n "$p" ] || continue
        read -r -a f <"/proc/$p/stat"
        total=$((total + f[13] + f[14]))
    done
    echo "$total"
}
before=$(ticks "$pid" "$server")
start=$(date +%s%N)
sleep 20
after=$(ticks "$pid" "$server")
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
cpu_ms=$(( (after - before) * 1000 / $(getconf CLK_TCK) ))
echo "processes counted: game $pid, wineserver ${server:-(not found)}; one tick is" \
    "$((1000 / $(getconf CLK_TCK))) ms"
echo "waiting at the name: ${cpu_ms} ms of CPU in ${elapsed_ms} ms =" \
    "$(awk -v c="$cpu_ms" -v e="$elapsed_ms" 'BEGIN { printf "%.3f", 100 * c / e }')% of one core"
