#!/usr/bin/env bash
# The game's sentences handed to SAPI under Wine. Wine's voice traces each call made of it
# (WINEDEBUG=+sapi) and, in the Wine this suite runs on, answers every Speak "not implemented":
# the test sees which calls the game makes and with which flags, not the words nor their
# encoding, nor any sound. The same opening is typed in each case; the window shows the table
# exactly as the headless backend draws it after the same keys, and Esc and a key end the game
# with status 0:
#   screen reader     (Windows' flag set, as a screen reader sets it) a voice is made, an Italian
#                     one looked for, and the name prompt handed over as a question (asynchronous,
#                     purging what is said, plain text); the voice failing, nothing more is asked
#                     of it, "Voce spenta" not either, until the chord turns speech off and on
#                     again: then "Voce attiva" and the question are handed over as a question,
#                     and fail;
#   no screen reader  no voice is made;
#   chord             no screen reader, and the chord at the name prompt: "Voce attiva" and the
#                     question are handed over;
#   without SAPI      sapi.dll not there to load: the voice is asked for and refused, and the game
#                     plays as ever.
# Arguments: the Windows build's directory and the native build's.
set -euo pipefail
source "$(dirname "$0")/../../support/shell.bash"
source "$(dirname "$0")/../../support/wine.bash"
build=$1
native=$2
picture_check=$native/picture_check
windows_test "$build"
wine=$(wine_binary "$build")

LD_PRELOAD=$native/libfixed_time.so "$native/partita_headless" $'Anna\r31L' "$work/headless.png" ||
    fail "no headless frame from $native/partita_headless"
# The flag is the prefix's, which the other Wine tests share: off again at the end, after Wine's
# server has ended, and that server ended once more.
# shellcheck disable=SC2016 # expanded at the end
at_exit '"$wine" "$build/screen_reader.exe" off >/dev/null 2>&1; end_wine'
export WINEDEBUG=+sapi
sapi_off="$WINEDLLOVERRIDES;sapi="
plain=$WINEDLLOVERRIDES

# The flags of each Speak, in order: 0x1 asynchronous, 0x2 purging before, 0x10 plain text.
speak_flags() {
    tr -d '\r' <"$work/err" | sed -n 's/.*:sapi:spvoice_Speak ([^,]*, [^,]*, \(0x[0-9a-f]*\), .*/\1/p' |
        paste -sd ' '
}
# Whether the game asked COM for a voice (SpVoice's class, named by Wine's SAPI as it makes one
# and by COM as it fails to).
voice_asked() {
    grep -q '{96749377-3391-11d2-9ee3-00c04f797396}' "$work/err"
}
# chord: Shift+Alt+Enter, speech on and off; the window's pixels stay.
chord() {
    xdotool key shift+alt+Return
    sleep 0.3
}

# name:screen-reader flag:DLL overrides:Speak's flags expected
cases=("screen reader:on:$plain:0x13 0x13"
    "no screen reader:off:$plain:"
    "chord:off:$plain:0x13"
    "without SAPI:on:$sapi_off:")
for entry in "${cases[@]}"; do
    IFS=: read -r case flag overrides expected <<<"$entry"
    [ "$("$wine" "$build/screen_reader.exe" "$flag" 2>/dev/null | tr -d '\r')" = "$flag" ] ||
        fail "$case: the screen-reader flag cannot be set $flag"
    WINEDLLOVERRIDES=$overrides start_wine "$build" tarpolino_fixed_time.exe
    pid=$!
    window=$(find_window)
    xdotool windowfocus --sync "$window"
    case $case in
    "screen reader")
        for _ in $(seq 100); do
            [ -z "$(speak_flags)" ] || break
            sleep 0.1
        done
        [ "$(speak_flags)" = 0x13 ] || fail "$case: the name prompt not handed over as a question: $(speak_flags)"
        grep -q 'sapi:token_category_EnumTokens .*(L"Language=410"' "$work/err" ||
            fail "$case: no Italian voice looked for"
        chord
        chord
        ;;
    chord) chord ;;
    esac
    type_opening "$window"
    read -r _ _ width height < <(window_geometry "$window")
    check_picture "$window" "$width" "$height" "$work/headless.png" >/dev/null
    xdotool key Escape
    sleep 0.5
    xdotool key space
    expect_exit 0 "$pid" 100 "$case: Esc and a key"
    [ "$(speak_flags)" = "$expected" ] ||
        fail "$case: Speak's flags '$(speak_flags)', not '$expected'"
    case $case in
    "no screen reader") ! voice_asked || fail "$case: a voice asked for" ;;
    *) voice_asked || fail "$case: no voice asked for" ;;
    esac
    echo "$case: Speak's flags '$expected'; the table as the headless frame, exit status 0"
done
