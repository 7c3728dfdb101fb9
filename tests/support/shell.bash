# What every test shell script shares (and the benchmarks' and scripts/test's own displays): a
# library of functions, sourcing it does nothing. test_setup makes the work directory and cleans
# up at the end; then failing with a message, skipping without what a test needs (status 77), X
# servers of the script's own, and the steps the window tests share (wine.bash and weston.bash
# add Wine and a Wayland compositor). Functions that find something print it:
# window=$(find_window "$pid").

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

# Makes the work directory, $work, where a program under test writes to out and err. However the
# script ends (an exit, a failure, SIGINT, SIGTERM or SIGHUP), every process it started in the
# background is killed with all it started in turn, the commands given to at_exit are run, the X
# servers start_xvfb started are stopped and the directory is removed. Sets $work.
test_setup() {
    work=$(mktemp -d)
    exit_commands=()
    xvfb_servers=()
    trap cleanup EXIT
    trap 'exit 129' HUP
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

at_exit() {
    exit_commands+=("$1")
}

cleanup() {
    local job c
    for job in $(jobs -p); do
        kill_tree "$job"
    done
    for c in "${exit_commands[@]}"; do
        eval "$c" || true
    done
    while [ ${#xvfb_servers[@]} -gt 0 ]; do
        stop_xvfb
    done
    rm -rf "$work"
}

# kill_tree PID: kills the process at once, and every process it started, theirs too (stopped
# first, so that none starts another meanwhile or is left to run on without its parent).
kill_tree() {
    local child
    kill -STOP "$1" 2>/dev/null || return 0
    for child in $(pgrep -P "$1"); do
        kill_tree "$child"
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# start_xvfb WIDTHxHEIGHT [DEPTH [OPTIONS...]]: an Xvfb with a screen of that size and depth (24
# bits when not given) and the server's further options, on a display it finds free itself;
# exports DISPLAY as it. -noreset: a server left without clients would otherwise reset and keep
# the next client waiting. The server ends with the script, even one killed outright (and then
# removes its socket itself). It starts through the command in the array xvfb_prefix when the
# caller sets one (which must exec the server in the end).
start_xvfb() {
    local fifo=$work/xvfb-display n=
    rm -f "$fifo"
    mkfifo "$fifo"
    # shellcheck disable=SC2154 # the caller's, when set
    ${xvfb_prefix[@]+"${xvfb_prefix[@]}"} setpriv --pdeathsig TERM Xvfb -displayfd 3 -screen 0 \
        "${1}x${2:-24}" -nolisten tcp -noreset "${@:3}" 3>"$fifo" >"$work/xvfb.log" 2>&1 &
    local server=$!
    read -r -t 20 n <"$fifo" || true
    if [ -z "$n" ]; then
        kill_tree "$server"
        cat "$work/xvfb.log" >&2
        fail "no Xvfb could be started"
    fi
    xvfb_servers+=("$server|${DISPLAY:-}|$n")
    export DISPLAY=":$n"
}

# Kills the Xvfb started last at once, as a crash would, removes the socket file (and any lock
# file) it leaves behind, and exports DISPLAY as it was before that server started.
stop_xvfb() {
    [ ${#xvfb_servers[@]} -gt 0 ] || return 0
    local server previous n socket lock
    IFS='|' read -r server previous n <<<"${xvfb_servers[-1]}"
    unset 'xvfb_servers[-1]'
    kill_tree "$server"
    # Started with -displayfd, Xvfb takes no lock file; the socket file is left unless another
    # server has taken the display number since and listens there.
    socket=/tmp/.X11-unix/X$n
    grep -q " $socket\$" /proc/net/unix || rm -f "$socket"
    lock=/tmp/.X$n-lock
    [ "$(tr -d ' ' 2>/dev/null <"$lock")" != "$server" ] || rm -f "$lock"
    if [ -n "$previous" ]; then
        export DISPLAY=$previous
    else
        unset DISPLAY
    fi
}

# xdotool types text through the characters' key symbols, read in the locale's encoding: in a
# UTF-8 one whatever the caller's, since a fresh system sets none and C's is ASCII.
type_text() {
    LC_ALL=C.UTF-8 xdotool type "$@"
}

# find_window [PID]: prints the first visible window titled "Il Tarpolino" (of process PID, when
# given), within 30 s. xdotool ends at the X error of a window destroyed while it looks at it (SDL
# makes its window anew for a GL renderer): it looks again.
find_window() {
    local window='' until=$((SECONDS + 30))
    while [ -z "$window" ] && [ "$SECONDS" -lt "$until" ]; do
        window=$(timeout $((until - SECONDS)) xdotool search --sync --onlyvisible ${1:+--pid "$1"} \
            --name '^Il Tarpolino$' 2>/dev/null | head -n 1) || true
        [ -n "$window" ] || sleep 0.1
    done
    [ -n "$window" ] || fail "no window titled 'Il Tarpolino'"
    echo "$window"
}

# window_geometry WINDOW: prints the window's place and size, "X Y WIDTH HEIGHT".
window_geometry() {
    xdotool getwindowgeometry --shell "$1" |
        awk -F= '{ v[$1] = $2 } END { print v["X"], v["Y"], v["WIDTH"], v["HEIGHT"] }'
}

# CPU time of process $1 in clock ticks (user + system), or nothing once it is gone.
cpu_ticks() {
    [ -r "/proc/$1/stat" ] || return 0
    awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat" 2>/dev/null || true
}

# expect_exit STATUS PID TENTHS WHAT: waits up to TENTHS tenths of a second for the program PID,
# started by the script, to end after WHAT, and fails unless it ends with STATUS (naming the CPU
# it used meanwhile when it does not end, and the end of $work/err when that is not empty).
expect_exit() {
    local expected=$1 pid=$2 tenths=$3 what=$4 start status=0 said=''
    start=$(cpu_ticks "$pid")
    for _ in $(seq "$tenths"); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid" || status=$?
            [ ! -s "$work/err" ] || said=": $(tail -n 5 "$work/err")"
            [ "$status" = "$expected" ] || fail "status $status after $what$said"
            return 0
        fi
        sleep 0.1
    done
    fail "still running $((tenths / 10)).$((tenths % 10)) s after $what," \
        "having used $(($(cpu_ticks "$pid") - start)) ticks of CPU"
}

# The program's output so far, with Unix line ends whatever the platform wrote.
output() {
    tr -d '\r' <"$work/out"
}

# wait_for_line LINE PID: waits up to 10 s for the line in the output of the program PID.
wait_for_line() {
    for _ in $(seq 100); do
        output | grep -qx "$1" && return 0
        kill -0 "$2" 2>/dev/null || fail "the program ended before printing '$1'"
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
    local window=$1 width=$2 height=$3 expected=$4 verdict='' size='' edits=()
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

# The opening of a match typed into window $1: a name, "3", a card and a move (or the keys $2
# instead), and the computer's answer (it waits 2.5 s before the human is asked again). The
# headless frame of the same keys is partita_headless $'Anna\r31L'.
type_opening() {
    xdotool windowfocus --sync "$1"
    sleep 0.5
    type_text --delay 50 'Anna'
    xdotool key Return
    sleep 0.3
    type_text --delay 100 "${2:-31L}"
    sleep 4
}
