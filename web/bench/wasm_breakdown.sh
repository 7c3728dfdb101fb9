#!/usr/bin/env bash
# The page's WebAssembly code by source file and by function: links the page's program once more
# from a browser build's own objects, as its build does but with the functions' names kept
# (--profiling-funcs: the same code, a name section added), and gives each function's bytes in the
# code section (wasm-objdump) to the file that defines it. The program's files are found by their
# objects' symbols (llvm-nm reads the link-time-optimised objects' bitcode too), the C and C++
# libraries' functions by Emscripten's libraries the link takes, each lumped as its library;
# library templates compiled in the program's files count as "libc++ (templates)", and what the
# link itself adds (Asyncify's and the runtime's helpers) as "(added by the link)".
#   web/bench/wasm_breakdown.sh [BUILD_DIR]
# BUILD_DIR: a built browser build (default: build-web). BEFORE=<a build, or a source tree with
# its build in build-web/> adds that build's figures beside; TOP=<n> functions are listed
# (default 25). Prints two tables: by source file, and the largest functions.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build-web}")
top=${TOP:-25}
scripts/install-packages web-size

work=$(mktemp -d /tmp/wasm-breakdown.XXXXXX)
trap 'rm -rf "$work"' EXIT

# A build directory for $1, a build or a source tree holding build-web/.
build_of() {
    if [ -f "$1/CMakeCache.txt" ]; then
        realpath "$1"
    elif [ -f "$1/build-web/CMakeCache.txt" ]; then
        realpath "$1/build-web"
    else
        echo "no browser build in $1 (build it with scripts/setup-web)" >&2
        exit 1
    fi
}

# Writes $2.sizes (bytes, then the function's name) and $2.owners (the defining file or library,
# a type letter from llvm-nm, the name) for the build $1.
breakdown() {
    local dir=$1 out=$2 link
    link=$(<"$dir/CMakeFiles/tarpolino.dir/link.txt")
    # The build's own link, written elsewhere, verbose for the libraries wasm-ld is given.
    link=$(sed -E "s| -o [^ ]+ | -o $out.js |" <<<"$link")
    (cd "$dir" && eval "$link -v --profiling-funcs") 2>"$out.log" || {
        cat "$out.log" >&2
        exit 1
    }
    wasm-objdump -x -j Code "$out.wasm" |
        sed -nE 's/^ - func\[[0-9]+\] size=([0-9]+) <(.*)>$/\1\t\2/p' |
        sed -E 's/ \(\.llvm\.[a-z]+\)$//; s/\.llvm\.[0-9]+$//' >"$out.sizes"

    # What wasm-ld was given: the program's objects and its libraries' (each object named for
    # its source file), and Emscripten's libraries.
    local objects=() libraries=() flag libdir=
    local command
    read -ra command < <(grep -m1 'wasm-ld' "$out.log")
    for flag in "${command[@]}"; do
        flag=${flag//\"/}
        case $flag in
        -L*) libdir=${flag#-L} ;;
        -l*) libraries+=("$libdir/lib${flag#-l}.a") ;;
        *.o) objects+=("$dir/$flag") ;;
        lib*.a) mapfile -t -O "${#objects[@]}" objects < <(find "$dir/CMakeFiles/${flag:3:-2}.dir" -name '*.o') ;;
        esac
    done
    {
        llvm-nm -A -C --defined-only "${objects[@]}" 2>/dev/null |
            sed -E "s|^$dir/CMakeFiles/[^/]+\.dir/(.*)\.o: |\1\t|"
        local library
        for library in "${libraries[@]}"; do
            [ -f "$library" ] || continue
            llvm-nm -A -C --defined-only "$library" 2>/dev/null |
                sed -E "s|^[^:]*/lib([^/:]*)\.a:[^:]*: |lib\1\t|; s/^(libc|libc\+\+|libc\+\+abi)-[^\t]*\t/\1\t/"
        done
    } | sed -nE 's/^([^\t]+)\t[-0-9a-f]+ ([A-Za-z]) (.*)$/\1\t\2\t\3/p' >"$out.owners"
}

# By file: "file<TAB>bytes", largest first, from $1.sizes and $1.owners.
by_file() {
    awk -F'\t' '
        FILENAME ~ /owners$/ {
            name = $3
            if ($2 ~ /[WVwv]/) { if (!(name in weak)) weak[name] = $1; else if (weak[name] != $1) weak[name] = "" }
            else if (!(name in strong)) strong[name] = $1
            next
        }
        {
            name = $2
            if (name in strong) file = strong[name]
            else if (name in weak && weak[name] != "" && name !~ /^([^(]* )?std::/) file = weak[name]
            else if (name in weak) file = (name ~ /^([^(]* )?std::/) ? "libc++ (templates)" : "(inline, several files)"
            else file = "(added by the link)"
            bytes[file] += $1
            total += $1
        }
        END {
            for (f in bytes) printf "%s\t%d\n", f, bytes[f]
            printf "all functions\t%d\n", total
        }' "$1.owners" "$1.sizes" | sort -t$'\t' -k2,2nr
}

# Prints table $1's rows ("key<TAB>bytes", largest first) with table $2's beside (or none), and
# with $3 set, $2's rows that $1 lacks.
side_by_side() {
    awk -F'\t' -v before="$2" -v gone="${3:-}" '
        FILENAME == ARGV[1] { was[$1] = $2; next }
        { name = length($1) > 100 ? substr($1, 1, 99) "…" : $1
          if (before != "") printf "| %s | %d | %d | %+d |\n", name, $2, was[$1], $2 - was[$1]
          else printf "| %s | %d |\n", name, $2
          seen[$1] = 1 }
        END { if (gone) for (k in was) if (!(k in seen)) printf "| %s | 0 | %d | %+d |\n", k, was[k], -was[k] }' \
        "${2:-/dev/null}" "$1"
}

breakdown "$build" "$work/now"
header="| %s | bytes |\n| --- | --- |\n"
if [ -n "${BEFORE:-}" ]; then
    breakdown "$(build_of "$BEFORE")" "$work/before"
    by_file "$work/before" >"$work/before.files"
    awk -F'\t' '{print $2 "\t" $1}' "$work/before.sizes" >"$work/before.functions"
    header="| %s | bytes | before | change |\n| --- | --- | --- | --- |\n"
fi
by_file "$work/now" >"$work/now.files"
awk -F'\t' '{print $2 "\t" $1}' "$work/now.sizes" | sort -t$'\t' -k2,2nr | head -n "$top" \
    >"$work/now.functions"

# The code section's size as linked here and as built, which should agree.
code_size() {
    wasm-objdump -h "$1" | sed -nE 's/^ *Code .*size=(0x[0-9a-f]+).*/\1/p' | xargs printf '%d'
}
echo "code section: $(code_size "$work/now.wasm") bytes, $(code_size "$build/site/tarpolino.wasm") in $build/site/tarpolino.wasm"
echo
# shellcheck disable=SC2059 # the header is the format
printf "$header" "source file or library"
side_by_side "$work/now.files" "${BEFORE:+$work/before.files}" gone
echo
# shellcheck disable=SC2059
printf "$header" "function (the $top largest)"
side_by_side "$work/now.functions" "${BEFORE:+$work/before.functions}"
