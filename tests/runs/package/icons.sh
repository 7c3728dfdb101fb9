#!/usr/bin/env bash
# The icons read at a glance: each installed one is a square of its size, opaque, the table's
# green in its corners, drawn in the cards' own colours alone (no pale blend of them), white
# under 60% of it and the suits' colours over 20%; one red card below 48 pixels, a black card
# behind it from 48 on; each card's value and suit about a third of the height. The icon tool
# draws any size the page asks for too (192 and 512), and a maskable one whose cards keep within
# the middle circle of 80% of the side; docs/icone.png is its picture of the sizes.
# Arguments: the icon tool, the directory of the built icons, the application id, the sizes.
set -euo pipefail
source "$(dirname "$0")/../../support/shell.bash"
test_setup
icona=$1
dir=$2
id=$3
shift 3

# Prints "WIDTHxHEIGHT OPAQUE" and then the count of each colour, "COUNT #RRGGBBAA" a line.
colours() {
    identify -format '%wx%h %[opaque]\n' "$1"
    convert "$1" -depth 8 txt:- | awk 'NR > 1 { print $3 }' | sort | uniq -c
}
count() {
    awk -v c="$2" '$2 == c { print $1; found = 1 } END { if (!found) print 0 }' <<<"$1"
}
green='#00AA00FF' white='#FFFFFFFF' red='#FF5555FF' black='#000000FF'

check() {
    local png=$1 size=$2 counts geometry opaque
    [ -f "$png" ] || fail "no $png"
    counts=$(colours "$png")
    read -r geometry opaque <<<"$counts"
    [ "$geometry" = "${size}x${size}" ] || fail "$png is $geometry"
    [ "${opaque,,}" = true ] || fail "$png is not opaque"
    local all=$((size * size)) g w r b
    g=$(count "$counts" "$green") w=$(count "$counts" "$white")
    r=$(count "$counts" "$red") b=$(count "$counts" "$black")
    echo "${size}: green $((100 * g / all))%, white $((100 * w / all))%, red $((100 * r / all))%, black $((100 * b / all))%"
    [ $((g + w + r + b)) -eq "$all" ] || fail "$png has colours other than the cards' and the table's"
    for corner in 0,0 $((size - 1)),0 0,$((size - 1)) $((size - 1)),$((size - 1)); do
        [ "$(convert "$png" -depth 8 -format "%[hex:u.p{$corner}]" info:)" = 00AA00FF ] ||
            fail "$png: corner $corner is not the table's green"
    done
    [ $((100 * w / all)) -lt 60 ] || fail "$png is mostly white"
    [ $((100 * (r + b) / all)) -ge 20 ] || fail "$png: the suits' colours are too little of it"
    if [ "$size" -lt 48 ]; then
        ((b == 0 && 100 * r / all >= 20)) || fail "$png: not one red card"
        labels "$png" "$size" 255,85,85
    else
        ((100 * b / all >= 10 && 100 * r / all >= 10)) ||
            fail "$png: not a black card behind a red one"
        labels "$png" "$size" 255,85,85
        labels "$png" "$size" 0,0,0
    fi
}

# The card of colour $3 has its value and suit large: of the shapes of that colour, those wider
# than an eighth of the side and under half its height (not the outline), two at least, each as
# tall as a third of the side less the glyph's blank eighth (24 h >= 7 side).
labels() {
    local png=$1 size=$2 heights
    heights=$(convert "$png" -define connected-components:verbose=true -connected-components 4 null: |
        awk -v c="srgba($3,1)" -v s="$size" '$NF == c {
            split($2, box, /[x+]/)
            if (box[1] >= (s / 8 > 2 ? s / 8 : 2) && box[2] < s / 2) print box[2] }' | sort -n |
        paste -sd ' ')
    echo "  labels in srgb($3): $heights pixels tall"
    local n=0 h
    for h in $heights; do
        [ $((24 * h)) -ge $((7 * size)) ] && n=$((n + 1))
    done
    [ "$n" -ge 2 ] || fail "$png: the value and suit in srgb($3) are not large enough"
}

for size in "$@"; do
    check "$dir/${size}x${size}/apps/$id.png" "$size"
done
for size in 192 512; do
    "$icona" "$size" "$work/$size.png"
    check "$work/$size.png" "$size"
done

# Maskable: outside the middle circle, whose radius is 40% of the side, only the table's green.
"$icona" --maskable 512 "$work/maskable.png"
outside=$(convert "$work/maskable.png" +antialias -fill '#FF00FF' -draw 'circle 256,256 256,51' -depth 8 txt:- |
          awk 'NR > 1 && $3 != "#FF00FFFF" && $3 != "#00AA00FF"' | wc -l)
inside=$(convert "$work/maskable.png" -depth 8 txt:- | grep -c -e "$red" -e "$black" || true)
echo "maskable 512: $inside pixels of the suits' colours, $outside outside the middle circle not green"
[ "$outside" -eq 0 ] || fail "the maskable icon's cards reach past the middle circle"
[ "$inside" -gt $((512 * 512 / 20)) ] || fail "the maskable icon holds no cards"

# The picture of the sizes in docs/ is the tool's own, as it draws it now.
"$icona" --sheet "$work/sheet.png"
cmp -s "$work/sheet.png" "$(dirname "$0")/../../../docs/icone.png" ||
    fail "docs/icone.png is not what '$icona --sheet' draws: draw it again"
echo "docs/icone.png is the tool's picture of the sizes"
