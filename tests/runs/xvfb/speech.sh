#!/usr/bin/env bash
# The game's sentences spoken on the desktop: a stand-in speech-dispatcher (SSIP on a unix
# socket, at SPEECHD_ADDRESS) and a session bus of the test's own, where a stand-in for AT-SPI
# says whether a screen reader runs. The same opening is typed in each case, and the window
# shows the table exactly as the headless backend draws it after the same keys, then Esc and a
# key end the game with status 0:
#   screen reader        the server is told Italian, hears the name prompt, hears every sentence
#                        the questions at the text priority, the reports at the message one
#                        (a text waits for the messages before it and cuts the text before it),
#                        no cancel but Ctrl's, and the farewell, which names the game; Ctrl alone
#                        cancels what is being said;
#   review keys          the same, with 6 and 7 typed at the card question, which the server
#                        hears answered (the piles, the deck) and the picture does not show;
#   no screen reader     the server hears nothing;
#   screen reader later  none at start-up, one from the name prompt on: the server hears the
#                        next question, the menu;
#   without libspeechd   (a library of that name that does not load) nothing either;
#   not libspeechd       libraries of that name found first, one whose spd_open is data, one
#                        whose spd_say crashes: nothing either, and the game plays on;
#   server gone          the server, having heard the name prompt, ends: the game plays on;
#   server mute          a server that never answers: the game plays on;
#   server floods        a server that answers the name prompt with endless continued lines, or
#                        with one endless line: the game gives it up, its memory grows by less
#                        than 8 MiB, and it plays on;
#   the chord            no screen reader, and the player turns speech on (Alt+Shift+Enter):
#                        the server hears "Voce attiva" and the question, then the farewell;
#   bus stalls the check a bus that serves SDL and never answers the game's own question about
#                        the screen reader: the chord's words are heard within 2 s all the same.
# Arguments: the game binary and the directory of the built binaries.
set -euo pipefail
source "$(dirname "$0")/../../support/shell.bash"
source "$(dirname "$0")/../../support/speech.bash"
needs_display
needs_programs xdotool import compare
needs_speech_stand_ins
test_setup
# A runtime directory of the test's own, where the game puts its speech guard's socket.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
game=$1
bin=$2
export LD_PRELOAD=$bin/libfixed_time.so
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
"$bin/partita_headless" $'Anna\r31L' "$work/headless.png"
start_session_bus
# A libspeechd that the loader finds first, and cannot load.
mkdir "$work/empty"
: >"$work/empty/libspeechd.so.2"

# waits_for WHAT PATTERN: up to 10 s for a line of the server's log matching PATTERN.
waits_for() {
    waits_until 10 grep -Eiq "$2" "$work/ssip.log" && return 0
    echo "the server's log:" >&2
    cat "$work/ssip.log" >&2
    fail "$case: $1 not heard"
}

# The commands the server received, as checked in the screen reader's case, with at most CTRL
# cancels (one for each Ctrl pressed).
check_conversation() {
    waits_for "Italian" '^SET self LANGUAGE it$'
    ! grep -Eq '^TEXT *$' "$work/ssip.log" || fail "$case: an empty text"
    # A question goes at the text priority, which waits for the reports before it and cuts the
    # question before it; a report at the message priority, which waits its turn; nothing else
    # cancels what is being said.
    awk -v ctrl="$1" 'toupper($0) ~ /^SET SELF PRIORITY TEXT$/ { questions++ }
         toupper($0) ~ /^SET SELF PRIORITY MESSAGE$/ { reports++ }
         toupper($0) ~ /^SET SELF PRIORITY/ && toupper($0) !~ /(TEXT|MESSAGE)$/ { bad++ }
         toupper($0) ~ /^CANCEL/ { cancels++ }
         END { exit !(questions > 0 && reports > 0 && bad == 0 && cancels <= ctrl) }' "$work/ssip.log" ||
        { cat "$work/ssip.log" >&2; fail "$case: questions and reports not as they should be"; }
    echo "$case: $(grep -c '^TEXT' "$work/ssip.log") sentences, in Italian, questions at the text priority, reports at the message one"
}

# name:whether a screen reader runs:LD_LIBRARY_PATH:how the server answers
cases=("screen reader:true::answers"
    "review keys:true::answers"
    "no screen reader:false::answers"
    "screen reader later:$work/a11y-later::answers"
    "without libspeechd:true:$work/empty:answers"
    "not libspeechd, data:true:$bin/not_speechd_data:answers"
    "not libspeechd, crash:true:$bin/not_speechd_crash:answers"
    "server gone:true::answers"
    "server mute:true::mute"
    "server floods lines:true::flood-lines"
    "server floods a line:true::flood-line"
    "the chord:false::answers"
    "bus stalls the check:true::answers")
for entry in "${cases[@]}"; do
    IFS=: read -r case screen_reader library answers <<<"$entry"
    start_ssip_server "$answers"
    echo false >"$work/a11y-later"
    start_a11y "$screen_reader"

    bus=
    if [ "$case" = "bus stalls the check" ]; then
        rm -f "$work/stall.sock"
        : >"$work/stall.out"
        /usr/bin/python3 "$(speech_support)/stalling_bus.py" "$work/stall.sock" \
            "$(sed -n 's/^unix:path=\([^,]*\).*/\1/p' "$work/bus-address")" 2 >"$work/stall.out" &
        waits_until 10 grep -qx ready "$work/stall.out" || fail "no stalling bus"
        bus=unix:path=$work/stall.sock
    fi
    env ${library:+LD_LIBRARY_PATH="$library"} ${bus:+DBUS_SESSION_BUS_ADDRESS="$bus"} "$game" \
        >"$work/out" 2>"$work/err" &
    pid=$!
    window=$(find_window "$pid")
    case $case in
    "screen reader") waits_for "the name prompt" '^TEXT .*Introduci il tuo nome' ;;
    "server gone")
        waits_for "the name prompt" '^TEXT .*Introduci il tuo nome'
        kill "$ssip_pid"
        ;;
    "server mute") waits_for "the client's name" '^SET SELF CLIENT_NAME' ;;
    "server floods"*)
        rss() { awk '/^VmRSS/ { print $2 }' "/proc/$pid/status"; }
        before=$(rss)
        waits_for "the name prompt" '^TEXT .*Introduci il tuo nome'
        waits_for "the game leaving" '^FLOOD ENDED'
        sleep 2
        [ $(($(rss) - before)) -lt 8192 ] || fail "$case: the game grew from $before to $(rss) KiB"
        ;;
    "the chord")
        xdotool key --window "$window" alt+shift+Return
        waits_for "the chord's words" '^TEXT Voce attiva\. Il Tarpolino\. Introduci il tuo nome'
        ;;
    "bus stalls the check")
        sleep 0.5
        xdotool key --window "$window" alt+shift+Return
        waits_until 2 grep -q '^TEXT Voce attiva' "$work/ssip.log" ||
            fail "$case: the chord's words waited on the bus"
        ;;
    "screen reader later")
        sleep 1
        [ ! -s "$work/ssip.log" ] || fail "$case: the server heard something before the screen reader"
        echo true >"$work/a11y-later"
        ;;
    esac
    opening=31L
    [ "$case" != "review keys" ] || opening=3671L
    type_opening "$window" "$opening"
    import -window "$window" "$work/window.png"
    convert "$work/window.png" -filter point -resize '640x480!' "$work/window-1x.png"
    diff=$(compare -metric AE "$work/window-1x.png" "$work/headless.png" null: 2>&1 || true)
    [ "$diff" = 0 ] || fail "$case: $diff pixels differ from the headless frame"
    case $case in
    "screen reader")
        cancels=$(grep -ic '^CANCEL' "$work/ssip.log" || true)
        xdotool key Control_L
        waits_until 10 [ "$(grep -ic '^CANCEL' "$work/ssip.log")" -gt "$cancels" ] ||
            fail "$case: Ctrl cancelled nothing"
        ;;
    "review keys")
        waits_for "the piles" '^TEXT Il vostro mazzetto: vuoto, il mazzetto del computer: vuoto\.$'
        waits_for "the deck" '^TEXT Nel mazzo: 30 carte\. In mano al computer: 3 carte\.$'
        ;;
    "screen reader later") waits_for "the menu" '^TEXT .*Opzioni' ;;
    esac
    xdotool key Escape
    case $case in
    "screen reader" | "review keys" | "the chord" | "bus stalls the check")
        waits_for "the farewell" '^TEXT .*Il Tarpolino'
        ;;
    esac
    sleep 0.5
    xdotool key space
    expect_exit 0 "$pid" 50 "$case: the last key"
    # The guard's socket, in the runtime directory, gone with the game, which ends with exit().
    leftover=$(find "$XDG_RUNTIME_DIR" -mindepth 1 -maxdepth 1 -name 'tarpolino-*')
    [ -z "$leftover" ] || fail "$case: the game left $leftover"
    [ ! -s "$work/err" ] || fail "$case: the game wrote: $(cat "$work/err")"
    case $case in
    "screen reader") check_conversation 1 ;;
    "review keys") check_conversation 0 ;;
    "screen reader later")
        ! grep -q '^TEXT .*Introduci' "$work/ssip.log" || fail "$case: the name prompt heard"
        echo "$case: silent until the screen reader started, then $(grep -c '^TEXT' "$work/ssip.log") sentences"
        ;;
    "server gone" | "server mute" | "server floods"*) echo "$case: the table as the headless frame, exit status 0" ;;
    "the chord" | "bus stalls the check") echo "$case: $(grep -c '^TEXT' "$work/ssip.log") sentences heard once the player turned speech on" ;;
    *)
        [ ! -s "$work/ssip.log" ] || { cat "$work/ssip.log" >&2; fail "$case: the server heard something"; }
        echo "$case: the server heard nothing; the table as the headless frame"
        ;;
    esac
    stop_stand_ins
done
