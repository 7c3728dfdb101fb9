# Wine as the Windows build's tests run it, in the build's own prefix. A library of functions:
# sourcing it does nothing. The tests source it after shell.bash.
# shellcheck disable=SC2154 # $work is shell.bash's

# wine_binary BUILD: prints the Wine that the Windows build BUILD found.
wine_binary() {
    local wine
    wine=$(sed -n 's/^TARPOLINO_WINE:FILEPATH=//p' "$1/CMakeCache.txt")
    [ -x "$wine" ] || {
        echo "no Wine in $1/CMakeCache.txt (configure the Windows build first)" >&2
        return 1
    }
    echo "$wine"
}

# use_wine BUILD: Wine's own variables for the Windows build's prefix, exported: its prefix
# and server, quiet and without its first-run dialogs, and with no menu entries or file types
# made for the desktop (in the user's home).
use_wine() {
    local wine
    wine=$(wine_binary "$1")
    WINEPREFIX=$(realpath "$1")/wineprefix
    WINESERVER=$(dirname "$wine")/wineserver
    export WINEPREFIX WINESERVER WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
}

# Ends the prefix's Wine server and every program it still runs, then as wine_gone.
end_wine() {
    "$WINESERVER" -k 2>/dev/null || true
    wine_gone
}

# Waits until the prefix's Wine server is gone, and removes the directory it leaves in the
# temporary directory with its lock: Debian's Wine names it in the prefix's file "wineserver"
# (wine-XXXXXX, under TMPDIR or /tmp).
wine_gone() {
    "$WINESERVER" -w 2>/dev/null || true
    local server
    server=$(cat "$WINEPREFIX/wineserver" 2>/dev/null) || return 0
    [[ "$server" =~ ^wine-[A-Za-z0-9]+$ ]] || return 0
    rm -rf "${TMPDIR:-/tmp}/$server"
}

# Prints the process id of the prefix's own wineserver, running now (none when it is not): it works
# in a directory named for the prefix's device and inode.
wine_server_pid() {
    local device inode server_dir p
    read -r device inode < <(stat -c '%d %i' "$WINEPREFIX")
    server_dir=$(printf 'server-%x-%x' "$device" "$inode")
    for p in $(pgrep -x 'wineserver(64)?' || true); do
        case "$(readlink "/proc/$p/cwd")" in */"$server_dir") echo "$p" ;; esac
    done
}

# windows_test BUILD: the set-up of every Windows window test, given the Windows build's
# directory: skips without a display; a work directory; Wine in the build's prefix, its server
# ended at the end (the window tests run one at a time).
windows_test() {
    needs_display
    test_setup
    use_wine "$1"
    at_exit end_wine
}

# start_wine BUILD PROGRAM: starts the program of the Windows build under Wine, its output in
# $work/out and $work/err; its process id is then $!.
start_wine() {
    "$(wine_binary "$1")" "$1/$2" >"$work/out" 2>"$work/err" &
}
