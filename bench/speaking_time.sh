#!/usr/bin/env bash
# How long a whole match takes to say, for this tree's build and a baseline commit built beside
# it: bench_parole plays the fixed deal on the headless backend (the name, 3, then card 1 left on
# the table every turn, Esc and a key at the end) and prints every sentence handed to the speech;
# espeak-ng says each with one Italian voice at one rate into a WAV file, and the seconds are
# summed: all of it as if none were cut, questions apart, reports apart.
#   bench/speaking_time.sh [BUILD_DIR] [BASELINE_COMMIT] [RATE]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
baseline_commit=${2:-02f0a32}
rate=${3:-175}
command -v espeak-ng >/dev/null || { echo "needs espeak-ng" >&2; exit 1; }

base="build-bench-parole-baseline"
rm -rf "$base/src"
mkdir -p "$base/src"
git archive "$baseline_commit" | tar -x -C "$base/src"
cp bench/parole.cpp "$base/src/bench/"
grep -q bench_parole "$base/src/cmake/linux.cmake" ||
    printf 'add_executable(bench_parole bench/parole.cpp)\ntarget_link_libraries(bench_parole PRIVATE tarpolino_game tarpolino_headless)\n' \
        >>"$base/src/cmake/linux.cmake"
cmake -S "$base/src" -B "$base/build" >/dev/null
cmake --build "$base/build" -j6 --target bench_parole fixed_time >/dev/null
cmake --build "$build" -j6 --target bench_parole fixed_time >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
keys=$'Anna\r3'$(printf '1L%.0s' $(seq 18))$'\x1b '

# seconds WAV: the length of espeak-ng's 22050 Hz, 16-bit mono output.
seconds() {
    awk -v bytes="$(stat -c %s "$1")" 'BEGIN { printf "%.2f", (bytes - 44) / 44100 }'
}

for which in baseline new; do
    dir=$build
    [ "$which" = new ] || dir=$base/build
    LD_PRELOAD=$dir/libfixed_time.so "$dir/bench_parole" "$keys" >"$work/$which.txt"
    total=0 questions=0 reports=0 n=0
    while IFS=$'\t' read -r kind sentence; do
        espeak-ng -v it -s "$rate" -w "$work/s.wav" "$sentence"
        s=$(seconds "$work/s.wav")
        total=$(awk -v a="$total" -v b="$s" 'BEGIN { print a + b }')
        if [ "$kind" = question ]; then
            questions=$(awk -v a="$questions" -v b="$s" 'BEGIN { print a + b }')
        else
            reports=$(awk -v a="$reports" -v b="$s" 'BEGIN { print a + b }')
        fi
        n=$((n + 1))
        [ -z "${SPEAKING_TIME_VERBOSE:-}" ] || printf '%s\t%s\t%s\n' "$which" "$s" "$sentence"
    done <"$work/$which.txt"
    printf '%s: %d sentences, %d characters, %.1f s (questions %.1f s, reports %.1f s) at %s words a minute\n' \
        "$which" "$n" "$(cut -f2 "$work/$which.txt" | wc -c)" "$total" "$questions" "$reports" "$rate"
done
