# Sourced by the window tests. check_picture WINDOW WIDTH HEIGHT EXPECTED.png DIR screenshots the
# window until it shows EXPECTED at the largest whole scale that fits WIDTH x HEIGHT, centred on
# black, for up to 2 s (a resize is repainted asynchronously); DIR holds the pictures.
check_picture() {
    local window=$1 width=$2 height=$3 expected=$4 dir=$5 scale x y differing=
    scale=$(( width / 640 < height / 480 ? width / 640 : height / 480 ))
    x=$(( (width - 640 * scale) / 2 ))
    y=$(( (height - 480 * scale) / 2 ))
    convert -size "${width}x${height}" xc:black \( "$expected" -sample "$((100 * scale))%" \) \
        -geometry "+$x+$y" -composite "$dir/expected_window.png"
    for _ in $(seq 20); do
        import -window "$window" "$dir/shot.png"
        differing=$(compare -metric AE "$dir/shot.png" "$dir/expected_window.png" null: 2>&1) &&
            [ "$differing" = 0 ] && break
        sleep 0.1
    done
    [ "$differing" = 0 ] ||
        fail "window of ${width}x${height}: $differing pixels differ from the headless frame at scale $scale"
    echo "window of ${width}x${height} shows the headless frame at scale $scale"
}
