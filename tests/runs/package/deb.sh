#!/usr/bin/env bash
# The Debian package: it builds and passes lintian (scripts/package); it names no placeholder
# address; its desktop entry, metadata and man page validate, and the documents the man page names
# are in it; the game links nothing of the test tools. As root it is then installed
# with apt, started from /usr/games under Xvfb, where it must show the name entry as the headless
# backend draws it and end through Esc and a key with status 0, and purged, leaving none of its
# files behind.
# Argument: the directory of a test build (for partita_headless).
set -euo pipefail
source "$(dirname "$0")/../../support/shell.bash"
test_setup
cd "$(dirname "$0")/../../.."
bin=$(realpath "$1")

deb=$(scripts/package | tail -n 1)
echo "built and passed lintian: $deb"

dpkg-deb -x "$deb" "$work/root"
usr=$work/root/usr
# No placeholder address in what is shipped (the domains reserved for examples, RFC 2606).
placeholders=$({ dpkg-deb -f "$deb"; cat "$usr"/share/applications/*.desktop \
    "$usr"/share/metainfo/*.xml "$usr"/share/doc/tarpolino/copyright
    zcat "$usr"/share/man/man6/tarpolino.6.gz "$usr"/share/doc/tarpolino/changelog.gz; } |
    grep -Eio '[^[:space:]<>"]*(\bexample\.(org|com|net)|\.(example|invalid|localhost|test))\b[^[:space:]<>"]*' ||
    true)
[ -z "$placeholders" ] || fail "placeholder addresses: $placeholders"
echo "no placeholder address in the control fields, metadata, man page, copyright or changelog"
desktop-file-validate "$usr"/share/applications/*.desktop
appstreamcli validate --no-net "$usr"/share/metainfo/*.metainfo.xml >"$work/appstream" ||
    { cat "$work/appstream"; fail "AppStream metadata"; }
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -l \
    "$usr/share/man/man6/tarpolino.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man page: $warnings"
echo "desktop entry, metadata and man page validate"
# The package's own documents that the man page names are there, by those names (dh_compress
# would rename a large one).
mapfile -t named < <(zcat "$usr/share/man/man6/tarpolino.6.gz" |
    grep -o '/usr/share/doc/tarpolino/[^ ;]*' | sort -u)
for file in "${named[@]}"; do
    [ -f "$work/root$file" ] || fail "the man page names $file, which the package does not hold"
done
echo "the man page's documents are in the package: ${named[*]}"
needed=$(readelf -d "$usr/games/tarpolino" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
case "$needed" in
*png* | *gtest* | *benchmark* | *hershey* | *speechd*) fail "the game links $needed" ;;
esac
echo "the game links $needed"

if [ "$(id -u)" -ne 0 ]; then
    echo "not root: installing the package not checked"
    exit 0
fi
apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -qq)
"${apt[@]}" install "$(realpath "$deb")" >/dev/null
# Whatever happens next, the package does not stay installed.
# shellcheck disable=SC2016 # expanded at the end
at_exit '"${apt[@]}" purge tarpolino >/dev/null 2>&1'
dpkg-query -W -f='${Status}\n' tarpolino | grep -qx 'install ok installed' || fail "not installed"
dpkg -L tarpolino | while read -r f; do [ -d "$f" ] || echo "$f"; done >"$work/files"
echo "installed: $(wc -l <"$work/files") files"

# The name entry, as a window shows it and as the headless backend draws it.
"$bin/partita_headless" '' "$work/expected.png"
start_xvfb 1280x1024
/usr/games/tarpolino &
pid=$!
window=$(find_window "$pid")
for _ in $(seq 50); do
    import -window "$window" "$work/window.png"
    convert "$work/window.png" -filter point -resize "640x480!" "$work/window-1x.png"
    diff=$(compare -metric AE "$work/window-1x.png" "$work/expected.png" null: 2>&1) && break
    sleep 0.1
done
echo "name entry: $diff pixels differ from the headless frame"
[ "$diff" = 0 ] || fail "the installed game's name entry"
xdotool windowfocus --sync "$window"
xdotool key Escape
sleep 0.3
xdotool key space
expect_exit 0 "$pid" 50 "Esc and a key"
echo "Esc and a key: status 0"
stop_xvfb

"${apt[@]}" purge tarpolino >/dev/null
left=$(while read -r f; do [ ! -e "$f" ] && [ ! -L "$f" ] || echo "$f"; done <"$work/files")
[ -z "$left" ] || fail "left after purge: $left"
echo "purged: none of its files left"
