#!/usr/bin/env bash
# What tarpolino.exe tells Windows about itself, read as the system reads it under Wine: its
# manifest asks for the user's own rights (asInvoker), names Windows 10 and 11 and makes the
# process DPI-aware per monitor (version 2, with the older per-monitor setting for Windows 8.1);
# its version resource names the company, the copyright and the file; its icon holds the sizes
# that Explorer and the taskbar use; the DLLs it imports are all the system's own.
set -euo pipefail
source "$(dirname "$0")/../../support/shell.bash"
source "$(dirname "$0")/../../support/wine.bash"
build=$1
windows_test "$build"

"$(wine_binary "$build")" "$build/manifest_probe.exe" "$build/tarpolino.exe" 2>/dev/null |
    tr -d '\r' >"$work/manifest" || { cat "$work/manifest"; fail "no manifest the system can read"; }
cat "$work/manifest"
# 1: ACTCTX_RUN_LEVEL_AS_INVOKER. Windows 10 and 11 share one identifier.
expected='runLevel=1
supportedOS={8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}
dpiAware=true/pm
dpiAwareness=PerMonitorV2, PerMonitor'
[ "$(cat "$work/manifest")" = "$expected" ] || fail "not the manifest's settings"

# The version resource's strings, each name followed by its value.
wrestool -x --raw -t 16 "$build/tarpolino.exe" | strings -el >"$work/version"
value() {
    sed -n "/^$1\$/{n;p;q}" "$work/version"
}
for name in CompanyName LegalCopyright OriginalFilename FileDescription ProductName; do
    echo "$name: $(value "$name")"
done
[ "$(value CompanyName)" = "The Il Tarpolino developers" ] || fail "CompanyName"
case "$(value LegalCopyright)" in "Copyright (c) "[0-9][0-9][0-9][0-9]" The Il Tarpolino developers"*) ;;
*) fail "LegalCopyright" ;;
esac
[ "$(value OriginalFilename)" = tarpolino.exe ] || fail "OriginalFilename"

wrestool -x -t 14 "$build/tarpolino.exe" >"$work/icon.ico"
sizes=$(icotool -l "$work/icon.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\1 --bit-depth=32 .*/\1/p' |
        paste -sd ' ')
echo "icon sizes: $sizes"
[ "$sizes" = "16 32 48 256" ] || fail "the icon's sizes, with 32-bit colour"

# Each DLL imported is one that Windows has in system32: nothing of the compiler's runtime.
imports=$(x86_64-w64-mingw32-objdump -p "$build/tarpolino.exe" | sed -n 's/^\tDLL Name: //p')
echo "imports: $(paste -sd ' ' <<<"$imports")"
[ -n "$imports" ] || fail "no imported DLL read"
for dll in $imports; do
    [ -e "$WINEPREFIX/drive_c/windows/system32/${dll,,}" ] || fail "$dll is not a system DLL"
done
