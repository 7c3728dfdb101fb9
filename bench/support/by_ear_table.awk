# bench/by_ear.sh's table of one run, from its log (tab-separated: "said" START SECONDS TEXT,
# "done" TIME once a message was said whole, "key" TIME KEY, "review" and "match" as those parts
# of the match begin, "start" as the browser starts: Orca's and the browser's own words). A message with no "done" was cut: it was heard until the next one began.
# Run with -F'\t' -v k=SPEED_UP. Prints a Markdown table and the totals: the match (without the
# review keys), and the review keys' answers.
function flush(   heard, cut) {
    if (n == 0 || flushed == n) {
        printf "%s", waiting_keys
        waiting_keys = ""
        return
    }
    flushed = n
    cut = !whole
    heard = whole ? seconds : (next_start > 0 ? (next_start - start) * k : seconds)
    if (heard > seconds) heard = seconds
    printf "| %d | %s | %.2f | %s | %s |\n", n, from, seconds, cut ? sprintf("%.2f cut", heard) : "", text
    audio[from] += seconds
    said[from] += heard
    count[from]++
    if (cut) cuts[from]++
    printf "%s", waiting_keys
    waiting_keys = ""
}
BEGIN {
    part = "start"
    print "| # | part | seconds | heard, when cut | said |"
    print "|---|---|---|---|---|"
}
$1 == "said" {
    next_start = $2
    flush()
    n++; start = $2; seconds = $3; text = $4; from = part; whole = 0; next_start = 0
    next
}
$1 == "done" { whole = 1; next }
$1 == "key" { keys[part] = keys[part] " " $3; waiting_keys = waiting_keys sprintf("| | %s | | | *key %s* |\n", part, $3); next }
$1 == "start" || $1 == "review" || $1 == "match" { part = $1; next }
END {
    next_start = 0
    flush()
    print ""
    for (p in count) {
        printf "%s: %d messages, %.1f s of audio, %.1f s heard, %d cut; keys:%s\n",
            p, count[p], audio[p], said[p], cuts[p], keys[p]
    }
}
