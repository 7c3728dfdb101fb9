# The desktop and Windows benchmarks' figures from their programs' output, and their baselines'
# builds (sourced by bench/*.sh).

# min, median and max of the numbers on standard input
stats() {
    sort -g | awk '{ v[NR] = $1 } END { printf "%.3f %.3f %.3f\n", v[1], v[int((NR + 1) / 2)], v[NR] }'
}

# The median of figure $2 in the output $1 of bench_sdl_timing or bench_bare_sdl_glide.
median_of() {
    awk -v figure="$2" '$1 == figure { print $3 }' "$1"
}

# The glide's CPU, the program's and the display server's together, of bench_sdl_timing's output
# $1 as a ratio to the bare program's, output $2: the ratio of the sums of their medians.
glide_cpu_ratio() {
    awk -v ours="$(median_of "$1" glide_cpu_percent)" \
        -v our_server="$(median_of "$1" glide_server_cpu_percent)" \
        -v bare="$(median_of "$2" bare_glide_cpu_percent)" \
        -v bare_server="$(median_of "$2" bare_glide_server_cpu_percent)" \
        'BEGIN { printf "%.2f\n", (ours + our_server) / (bare + bare_server) }'
}

# The game's window size in bench_sdl_timing's output $1, as "WIDTH HEIGHT".
window_of() {
    awk '$1 == "window" { sub("x", " ", $2); print $2 }' "$1"
}

# build_baseline COMMIT DIR TARGETS [CMAKE_ARGUMENTS...]: the commit's sources in DIR/src with this
# tree's timing benchmark, built into DIR/build (the targets, separated by spaces).
build_baseline() {
    local commit=$1 dir=$2 targets=$3
    shift 3
    rm -rf "$dir/src"
    mkdir -p "$dir/src/bench/support"
    git archive "$commit" | tar -x -C "$dir/src"
    cp bench/sdl_timing.cpp "$dir/src/bench/"
    cp bench/support/process_cpu.h bench/support/glide_costs.h "$dir/src/bench/support/"
    cmake -S "$dir/src" -B "$dir/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    # shellcheck disable=SC2086 # one word per target
    cmake --build "$dir/build" -j5 --target $targets >/dev/null
}
