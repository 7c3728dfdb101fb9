# What every test shell script shares, sourced by each (and by the benchmarks' and scripts/test's
# own displays): failing with a message, skipping without what a test needs (status 77), a work
# directory and the program under test cleaned up at the end, an X server of the script's own,
# Wine as the Windows build's tests run it, and the steps the window tests share.
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# skip MESSAGE: ends the test as skipped.
skip() {
    echo "$*: skipped"
    exit 77
}

# Skips without a display to test on.
needs_display() {
    [ -n "${DISPLAY:-}" ] || skip "no DISPLAY"
}

# Whether the SDL port of the build in directory $1 has its X11 pieces (TARPOLINO_X11): its own
# image on X11 and its handling of X errors. Without them SDL draws into the window itself.
has_x11_pieces() {
    grep -qx 'TARPOLINO_X11:BOOL=ON' "$1/CMakeCache.txt"
}

# Skips without each of the programs named.
needs_programs() {
    local p
    for p in "$@"; do
        command -v "$p" >/dev/null || skip "no $p"
    done
}

# Makes the work directory, $work, where the program under test writes to out; at the end the
# program ($pid, when set) is killed, a server start_xvfb started is stopped, the commands given to
# at_exit are run and the directory is removed.
work=$(mktemp -d)
pid=
exit_commands=()
at_exit() {
    exit_commands+=("$1")
}
cleanup() {
    [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
    stop_xvfb
    local c
    for c in "${exit_commands[@]}"; do
        eval "$c" || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# Starts Xvfb with a screen of $1 (WIDTHxHEIGHT) at a depth of $2 bits (24 when not given), and
# the server's further options after them, on a display it finds free itself, through the
# command xvfb_prefix holds when set (which must exec the server); sets xvfb_pid and exports
# DISPLAY. -noreset: a server left without clients would otherwise reset and keep the next
# client waiting.
xvfb_prefix=()
start_xvfb() {
    local fifo=$work/xvfb-display n=
    rm -f "$fifo"
    mkfifo "$fifo"
    "${xvfb_prefix[@]}" Xvfb -displayfd 3 -screen 0 "${1}x${2:-24}" -nolisten tcp -noreset "${@:3}" 3>"$fifo" \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    read -r -t 20 n <"$fifo" || true
    [ -n "$n" ] || { cat "$work/xvfb.log" >&2; fail "no Xvfb could be started"; }
    xvfb_display=$n
    export DISPLAY=":$n"
}

# Kills the Xvfb at once, as a crash would, and clears what it leaves behind.
stop_xvfb() {
    [ -z "${xvfb_pid:-}" ] && return 0
    local lock=/tmp/.X$xvfb_display-lock
    kill -KILL "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    if [ "$(tr -d ' ' 2>/dev/null <"$lock")" = "$xvfb_pid" ]; then
        rm -f "$lock" "/tmp/.X11-unix/X$xvfb_display"
    fi
    xvfb_pid=
}

# use_wine BUILD: Wine as the Windows build BUILD found it ($wine, and $wineserver), in the
# build's own prefix, quiet and without its first-run dialogs.
use_wine() {
    local dir
    dir=$(realpath "$1")
    wine=$(sed -n 's/^TARPOLINO_WINE:FILEPATH=//p' "$dir/CMakeCache.txt")
    [ -x "$wine" ] || fail "no Wine in $dir/CMakeCache.txt (configure the Windows build first)"
    wineserver=$(dirname "$wine")/wineserver
    export WINEPREFIX=$dir/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
}

# windows_test BUILD NATIVE: the opening of every Windows window test, given the Windows build's
# directory and the native build's: skips without a display; sets build, native (whose
# headless tools draw the frames compared with) and picture_check; Wine as use_wine sets it.
windows_test() {
    needs_display
    build=$1
    native=$2
    picture_check=$native/picture_check
    use_wine "$build"
}

# Starts $1, a program of the Windows build $build, under Wine; sets pid.
start_wine() {
    "$wine" "$build/$1" >"$work/out" 2>"$work/err" &
    pid=$!
}

# Sets window to the first visible window titled "Il Tarpolino" (of process $1, when given),
# within 30 s.
find_window() {
    window=$(timeout 30 xdotool search --sync --onlyvisible ${1:+--pid "$1"} --name '^Il Tarpolino$' |
        head -n 1) || true
    [ -n "$window" ] || fail "no window titled 'Il Tarpolino'"
}

# CPU time of process $1 in clock ticks (user + system), or nothing once it is gone.
cpu_ticks() {
    [ -r "/proc/$1/stat" ] || return 0
    awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat" 2>/dev/null || true
}

# Sets status once the program has ended, waiting up to $1 tenths of a second; fails naming $2
# and the CPU the program used meanwhile otherwise.
wait_for_exit() {
    local start
    start=$(cpu_ticks "$pid")
    for _ in $(seq "$1"); do
        if ! kill -0 "$pid" 2>/dev/null; then
            status=0
            wait "$pid" || status=$?
            pid=
            return 0
        fi
        sleep 0.1
    done
    fail "still running $(($1 / 10)).$(($1 % 10)) s after $2, having used $(($(cpu_ticks "$pid") - start)) ticks of CPU"
}

# The program's output so far, with Unix line ends whatever the platform wrote.
output() {
    tr -d '\r' <"$work/out"
}

# Waits up to 10 s for the line $1 in the program's output.
wait_for_line() {
    for _ in $(seq 100); do
        output | grep -qx "$1" && return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended before printing '$1'"
        sleep 0.1
    done
    fail "no '$1' from the program"
}

# check_picture WINDOW WIDTH HEIGHT EXPECTED.png [LEFT_OUT] screenshots the window until it shows
# EXPECTED as the placement rule puts it in WIDTH x HEIGHT (a whole factor, or sharp scaling),
# centred on black, for up to 2 s (a resize is repainted asynchronously). LEFT_OUT, "X0,Y0 X1,Y1",
# is a rectangle of the window's black surround painted black before the check (a compositor's
# pointer). With picture_fuzz set, each colour of the shot is first taken to the nearest of
# EXPECTED's: a display of 15 or 16 bits rounds the palette's. $picture_check is the native
# build's picture_check.
check_picture() {
    local window=$1 width=$2 height=$3 expected=$4 verdict= size= edits=()
    [ -z "${5:-}" ] || edits+=(-fill black -draw "rectangle $5")
    [ -z "${picture_fuzz:-}" ] || edits+=(+dither -remap "$expected")
    for _ in $(seq 20); do
        import -window "$window" "$work/shot.png"
        [ ${#edits[@]} = 0 ] || mogrify "${edits[@]}" "$work/shot.png"
        size=$(identify -format '%wx%h' "$work/shot.png")
        if [ "$size" != "${width}x${height}" ]; then
            verdict="the window is $size"
        elif verdict=$("${picture_check:?}" "$expected" "$work/shot.png" 2>&1); then
            echo "$verdict"
            return 0
        fi
        sleep 0.1
    done
    fail "window of ${width}x${height}: $verdict"
}

# The opening of a match typed into window $1: a name, "3", a card and a move, and the computer's
# answer (it waits 2.5 s before the human is asked again). The headless frame of the same keys is
# partita_headless $'Anna\r31L'.
type_opening() {
    xdotool windowfocus --sync "$1"
    sleep 0.5
    xdotool type --delay 50 'Anna'
    xdotool key Return
    sleep 0.3
    xdotool type --delay 100 '31L'
    sleep 4
}
