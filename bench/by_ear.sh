#!/usr/bin/env bash
# A whole match from the fixed deal, heard as a blind player hears it: on the page through Orca
# in Chromium and in Firefox, and on the desktop through the game's own speech, every time
# through the real speech-dispatcher, on an Xvfb with a session bus and AT-SPI's own bus of the
# script's. speech-dispatcher speaks with a voice of the script's (bench/support/listen_voice.sh):
# espeak-ng at one fixed rate, each message lasting as long as its audio (divided by SPEED_UP),
# logged with its length, and cut when speech-dispatcher stops it. The keys go in by xdotool, each
# once the question it answers has been said and speech has gone quiet, as a player waits for it;
# at the first card question the review keys 4 to 9, ",", "." and 0 come first. What is said
# before the page or the game starts (Orca's own start, the browser's) is counted apart.
#   bench/by_ear.sh [BUILD_DIR] [WEB_BUILD_DIR] [SPEED_UP] [RUNS]
# RUNS: some of "chromium firefox desktop" (default: all three). Prints, per run, a table of what
# was said (Markdown), the keys among it, and the totals: seconds of audio, seconds heard, the
# messages cut; and the cancels that speech-dispatcher's log shows. Everything it starts it ends; its files go in a temporary directory it removes,
# but for the logs (what was said, Orca's debug output, speech-dispatcher's), copied to the
# directory BY_EAR_LOGS names, when set.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
web_build=$(realpath "${2:-build-web}")
speed_up=${3:-1}
runs=${4:-chromium firefox desktop}

# Each run on a session bus of its own, where the real AT-SPI bus is started on demand. On a busy
# machine AT-SPI's registry can fail to start, and Orca then hears nothing: such a run (status
# 75) is made again, up to three times.
if [ -z "${BY_EAR_BUS:-}" ]; then
    scripts/install-packages listen
    for run in $runs; do
        for _ in 1 2 3; do
            status=0
            BY_EAR_BUS=1 dbus-run-session -- "$0" "$build" "$web_build" "$speed_up" "$run" ||
                status=$?
            [ "$status" -eq 75 ] || break
            echo "$run: Orca heard nothing, again" >&2
        done
        [ "$status" -eq 0 ] || exit "$status"
    done
    exit 0
fi

source tests/support/shell.bash
source tests/support/speech.bash
needs_programs orca speech-dispatcher espeak-ng soxi xdotool Xvfb chromium firefox-esr
test_setup
# shellcheck disable=SC2016 # expanded as it ends
[ -z "${BY_EAR_LOGS:-}" ] ||
    at_exit 'mkdir -p "$BY_EAR_LOGS" && cp "$work"/*.log "$work"/*.debug "$work"/*.out "$BY_EAR_LOGS"/ 2>/dev/null'
export LANG=C.UTF-8 HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/.config \
    XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
log=$work/said.log

# The speech server, with the voice as its only module; SPEECHD_ADDRESS leads Orca and the game
# to it.
start_speech_server() {
    mkdir -p "$work/speechd/modules" "$work/wav"
    cat >"$work/speechd/speechd.conf" <<CONF
LogLevel 4
LogDir "$work"
DefaultModule listen
AddModule "listen" "sd_generic" "listen.conf"
DefaultLanguage "it"
# The voice plays nothing; an audio output that opens without a sound server.
AudioOutputMethod "libao"
CONF
    # One message, one command: no chunks at the punctuation. Each language the clients ask for in
    # UTF-8 (Orca asks the locale's, English), else the module recodes the text to Latin-1.
    cat >"$work/speechd/modules/listen.conf" <<CONF
GenericExecuteSynth "printf %s \'\$DATA\' | $PWD/bench/support/listen_voice.sh $log $work/wav $speed_up"
GenericMaxChunkLength 100000
GenericDelimiters "§"
GenericLanguage "it" "it" "utf-8"
GenericLanguage "en" "en" "utf-8"
AddVoice "it" "MALE1" "it"
AddVoice "en" "MALE1" "it"
CONF
    export SPEECHD_ADDRESS=unix_socket:$work/speechd.sock
    speech-dispatcher -s -t 0 -C "$work/speechd" -S "$work/speechd.sock" -c unix_socket \
        -L "$work" -P "$work/speechd.pid" 2>>"$work/speechd.err" &
    waits_until 10 test -S "$work/speechd.sock" || fail "no speech-dispatcher: $(cat "$work/speechd.err")"
}

now() {
    date +%s.%N
}

note_key() {
    printf 'key\t%s\t%s\n' "$(now)" "$1" >>"$log"
}

# mark review|match: the part of the run that begins.
mark() {
    printf '%s\t%s\n' "$1" "$(now)" >>"$log"
}

# quiet SECONDS: true once nothing has been said for that long, nor is being said.
quiet() {
    awk -F'\t' -v now="$(now)" -v k="$speed_up" -v q="$1" '
        $1 == "said" { end = $2 + $3 / k; if (end < $2 + q) end = $2 }
        $1 == "done" { end = $2 }
        END { exit !(now - end > q) }' "$log"
}

# heard_since TIME PATTERN: true once a message started after TIME matches the pattern.
heard_since() {
    awk -F'\t' -v t="$1" -v p="$2" '$1 == "said" && $2 > t && $4 ~ p { found = 1 }
        END { exit !found }' "$log"
}

# answer KEY [PATTERN]: presses the key (xdotool's name, or text to type) once speech is quiet,
# then waits for a message matching the pattern, or without one a few seconds for any (a key the
# game drops may say nothing), and for quiet again.
answer() {
    local key=$1 pattern=${2:-.} wait=$((120 / speed_up + 30)) t
    [ $# -gt 1 ] || wait=3
    waits_until 60 quiet 1 || true
    t=$(now)
    note_key "$key"
    case $key in
    ? | Anna) type_text --delay 200 "$key" ;;
    *) xdotool key "$key" ;;
    esac
    waits_until "$wait" heard_since "$t" "$pattern" ||
        [ $# -eq 1 ] || echo "no message /$pattern/ after $key" >&2
    waits_until 60 quiet 1 || true
}

# The match, once the name's question has been said: the name, the menu's 3, the review keys at the first card question, then card 1
# left on the table each turn to the result, Esc and the farewell's key.
play_match() {
    answer Anna
    answer Return "Scelta"
    answer 3 "Carta"
    mark review
    local key
    for key in 4 5 6 7 8 9 comma period 0; do
        answer "$key"
    done
    mark match
    for _ in $(seq 40); do
        answer 1 "Mossa"
        answer L "Carta|Premi Esc"
        heard_since 0 "Premi Esc per uscire" && break
    done
    answer Escape "Premi un tasto per terminare"
    answer space
}

# The page, served from a copy whose clock is fixed as the page tests fix it.
serve_page() {
    cp -r "$web_build/site" "$work/site"
    sed -i 's|<head>|<head><script>Date.now = () => 1000000000000;</script>|' "$work/site/index.html"
    python3 -m http.server 0 --bind 127.0.0.1 --directory "$work/site" >"$work/http.out" 2>&1 &
    waits_until 10 grep -q 'port [0-9]' "$work/http.out" || fail "no web server"
    port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$work/http.out" | head -n 1)
}

# Orca, in a process namespace of its own and under another name: it ends (and is stopped by) any
# other Orca of the same user it finds, and on a shared machine another may run.
start_orca() {
    mkdir -p "$work/bin"
    ln -sf /usr/bin/orca "$work/bin/orca-by-ear"
    unshare --pid --fork --mount-proc "$work/bin/orca-by-ear" --debug-file "$work/orca-$1.debug" >"$work/orca-$1.out" 2>&1 &
    orca_pid=$!
    waits_until 90 heard_since 0 . || exit 75
}

# open_browser WHICH: starts the browser on the page, with a fresh profile; true once Orca has
# said the name's question. Sets browser_pid.
open_browser() {
    local t window
    t=$(now)
    rm -rf "$work/chromium" "$work/firefox"
    case $1 in
    chromium)
        chromium --no-sandbox --no-first-run --no-default-browser-check --disable-gpu \
            --force-renderer-accessibility --user-data-dir="$work/chromium" --window-size=1280,1000 \
            --window-position=0,0 "http://127.0.0.1:$port/" >"$work/browser.out" 2>&1 &
        ;;
    firefox)
        # A profile that asks nothing, and loads the page itself, not a service worker's copy.
        mkdir -p "$work/firefox"
        cat >"$work/firefox/user.js" <<'PREFS'
user_pref("dom.serviceWorkers.enabled", false);
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("trailhead.firstrun.didSeeAboutWelcome", true);
user_pref("datareporting.policy.firstRunURL", "");
user_pref("startup.homepage_welcome_url", "");
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.startup.page", 0);
PREFS
        GNOME_ACCESSIBILITY=1 firefox-esr --no-remote --new-instance --profile "$work/firefox" \
            --width 1280 --height 1000 "http://127.0.0.1:$port/" >"$work/browser.out" 2>&1 &
        ;;
    esac
    browser_pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name 'Il Tarpolino' | head -n 1) ||
        return 1
    xdotool windowfocus --sync "$window" || true
    # Orca may miss Firefox's first page, loaded before its document reader attached: the
    # player's way out is to load it again.
    if [ "$1" = firefox ]; then
        waits_until 60 heard_since "$t" "Firefox" || return 1
        waits_until 60 quiet 2 || true
        t=$(now)
        mark match
        xdotool key F5
    else
        mark match
    fi
    waits_until 90 heard_since "$t" "Introduci il tuo nome"
}

# A browser that Orca does not hear within its time is started again, once; then the run again.
run_browser() {
    local which=$1 attempt
    start_xvfb 1280x1024
    : >"$log"
    start_speech_server
    start_orca "$which"
    for attempt in 1 2; do
        mark start
        open_browser "$which" && break
        kill_tree "$browser_pid"
        [ "$attempt" -lt 2 ] || exit 75
    done
    waits_until 60 quiet 1 || true
    play_match
    cp "$log" "$work/said-$which.log"
    kill_tree "$browser_pid"
    kill_tree "$orca_pid"
    kill_tree "$(cat "$work/speechd.pid")"
    stop_xvfb
    table "$which"
}

run_desktop() {
    start_xvfb 1280x1024
    : >"$log"
    start_speech_server
    # The switch a screen reader sets as it starts, on the real AT-SPI bus.
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.freedesktop.DBus.Properties.Set org.a11y.Status ScreenReaderEnabled \
        '<true>' >/dev/null
    mark match
    LD_PRELOAD=$build/libfixed_time.so "$build/tarpolino" >"$work/game.out" 2>&1 &
    local game=$!
    local window
    window=$(find_window "$game")
    xdotool windowfocus --sync "$window" || true
    waits_until 60 heard_since 0 "Introduci il tuo nome" || fail "the name's question was not said"
    waits_until 60 quiet 1 || true
    play_match
    cp "$log" "$work/said-desktop.log"
    kill_tree "$game"
    kill_tree "$(cat "$work/speechd.pid")"
    stop_xvfb
    table desktop
}

# table RUN: what was said, in order, from the log.
table() {
    echo
    echo "### $1 (speed-up $speed_up; seconds at espeak-ng's 175 words a minute)"
    awk -F'\t' -v k="$speed_up" -f bench/support/by_ear_table.awk "$work/said-$1.log"
    echo "speech-dispatcher's log: $(grep -c 'Cancel received' "$work/speech-dispatcher.log") cancels received"
}

for run in $runs; do
    case $run in
    chromium | firefox)
        [ -n "${port:-}" ] || serve_page
        run_browser "$run"
        ;;
    desktop) run_desktop ;;
    *) fail "no run $run" ;;
    esac
done
