#!/usr/bin/env bash
# The desktop window's timing with speech on and off, and its start-up with speech off against a
# baseline commit built alongside (default: the commit before the window spoke), on an Xvfb of
# 1280 x 1024 with a session bus of the script's own (tests/support/speech.bash):
#   on   AT-SPI's stand-in says a screen reader runs; the stand-in speech-dispatcher hears the
#        sentences that bench_sdl_timing --speak hands the window during its glides and delays;
#   off  it says none runs, and the same sentences are handed over.
# Then bench_startup (present_clock preloaded) for both builds, with no screen reader on the bus,
# one run of each in turn, so that a busy machine weighs on both alike.
#   bench/desktop_speech.sh [BUILD_DIR] [BASELINE_COMMIT] [RUNS]
# Prints one line per figure: build or speech, figure, minimum, median, maximum.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
baseline_commit=${2:-dfb68d0}
runs=${3:-15}
source tests/support/shell.bash
source tests/support/speech.bash
needs_speech_stand_ins
test_setup

base="build-bench-speech-baseline"
rm -rf "$base/src"
mkdir -p "$base/src"
git archive "$baseline_commit" | tar -x -C "$base/src"
cmake -S "$base/src" -B "$base/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$base/build" -j6 --target tarpolino >/dev/null
cmake --build "$build" -j6 --target tarpolino bench_sdl_timing bench_startup present_clock >/dev/null

# min, median and max of the numbers on standard input
stats() {
    sort -g | awk '{ v[NR] = $1 } END { printf "%.3f %.3f %.3f\n", v[1], v[int((NR + 1) / 2)], v[NR] }'
}

export LANG=C.UTF-8
start_xvfb 1280x1024
start_session_bus
for speech in on off; do
    start_ssip_server answers
    start_a11y "$([ "$speech" = on ] && echo true || echo false)"
    "$build/bench_sdl_timing" --speak | grep -E '^(glide_ratio|delay_wall_ms|present_wall_ms) ' |
        sed "s/^/speech_$speech /"
    echo "speech_$speech sentences_heard $(grep -c '^TEXT' "$work/ssip.log")"
    stop_stand_ins
done

start_ssip_server answers
start_a11y false
for _ in $(seq "$runs"); do
    "$build/bench_startup" "$build/libpresent_clock.so" 1 "$build/tarpolino" >>"$work/startup-new"
    "$build/bench_startup" "$build/libpresent_clock.so" 1 "$base/build/tarpolino" \
        >>"$work/startup-baseline"
done
for which in new baseline; do
    echo "$which exec_to_name_entry_ms $(awk '{ print $1 }' "$work/startup-$which" | stats)"
    echo "$which sdl_init_ms $(awk '{ print $3 }' "$work/startup-$which" | stats)"
    echo "$which vmhwm_mib $(awk '{ print $5 / 1024 }' "$work/startup-$which" | stats)"
done
