#!/usr/bin/env bash
# The voice of bench/by_ear.sh: speech-dispatcher's generic module runs it for every message, the
# text on standard input. espeak-ng makes the audio at one fixed rate, whatever rate the client
# asked for, so that every run is heard alike; soxi measures it. It logs a "said" line (start,
# seconds of audio, text) and lasts as long as the audio, divided by $3 (1: as long): a "done"
# line once it has, none when speech-dispatcher stopped it first (the message was cut).
#   listen_voice.sh LOG WAV_DIR SPEED_UP
set -u
log=$1
wav=$(mktemp --tmpdir="$2" XXXXXX.wav)
text=$(cat)
espeak-ng -v it -s 175 -w "$wav" "$text" 2>/dev/null
seconds=$(soxi -D "$wav" 2>/dev/null || echo 0)
rm -f "$wav"
start=$(date +%s.%N)
printf 'said\t%s\t%s\t%s\n' "$start" "$seconds" "${text//$'\n'/ }" >>"$log"
end=$(awk -v s="$start" -v d="$seconds" -v k="$3" 'BEGIN { printf "%.3f", s + d / k }')
# Stopped, speech-dispatcher kills the command it ran: this script's parent, at least.
parent=$PPID
while awk -v e="$end" -v now="$(date +%s.%N)" 'BEGIN { exit !(now < e) }'; do
    kill -0 "$parent" 2>/dev/null && [ "$(ps -o ppid= -p $$ | tr -d ' ')" = "$parent" ] || exit 0
    sleep 0.02
done
printf 'done\t%s\n' "$(date +%s.%N)" >>"$log"
