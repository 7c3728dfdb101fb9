#!/usr/bin/env bash
# The Debian package is reproducible: built twice from the same tree (scripts/package), at
# different times and in two directories of different names and path lengths, the two .deb files
# are byte-identical, their dates those of debian/changelog as dpkg takes them.
set -euo pipefail
source "$(dirname "$0")/../../support/shell.bash"
test_setup
cd "$(dirname "$0")/../../.."

start=$(date +%s)
one=$(scripts/package "$work/a" | tail -n 1)
two=$(scripts/package "$work/second-build" | tail -n 1)
echo "two builds of the package in $(( $(date +%s) - start )) s"
if ! cmp "$one" "$two"; then
    scripts/install-packages package-differences
    diffoscope --text - "$one" "$two" | head -n 60 || true
    fail "the two builds differ"
fi
echo "byte-identical: $(basename "$one"), $(sha256sum <"$one" | cut -c 1-16), $(stat -c %s "$one") bytes"
# Every file's time is the changelog's, as SOURCE_DATE_EPOCH gives it (or earlier: clamped).
epoch=$(dpkg-parsechangelog -S Timestamp)
late=$(dpkg-deb --fsys-tarfile "$one" | TZ=UTC tar -tv --full-time | awk -v e="$(date -u -d "@$epoch" '+%F %T')" \
    '($4 " " $5) > e' || true)
[ -z "$late" ] || fail "files dated after the changelog's $epoch: $late"
echo "no file dated after the changelog ($(date -u -d "@$epoch" +%F))"
