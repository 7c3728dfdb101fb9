# The Debian packages that each part of the build and the suite needs, in one place: each set-up
# script installs its parts with scripts/install-packages PART..., and scripts/test asks for all
# of its parts at the start. The game's own packages are debian/control's, read from there: its
# Build-Depends and Depends for the game, those that the build profile pkg.tarpolino.noicons
# drops for the icons, and all of its Build-Depends for the package. A library: sourcing it (from
# the tree's root) defines the table.

# shellcheck disable=SC2034 # read by scripts/install-packages
declare -A part_purpose=(
    [lint]="checking the shell scripts and the C++ format"
    [game]="building the game"
    [icons]="drawing the icons at build time"
    [tests]="the native suite (its test and benchmark libraries, X servers, screenshots, window manager, valgrind, Wayland compositor, the package's validators)"
    [web]="the browser build (Emscripten)"
    [browser-tests]="the page tests in Chromium, Firefox and WebKit"
    [serve]="serving the page"
    [web-size]="the page's WebAssembly broken down by function and source file"
    [windows]="the Windows build (MinGW-w64) and its tests under Wine"
    [fuzz]="the fuzzers (clang's libFuzzer)"
    [package]="building and checking the Debian package (its Build-Depends and lintian)"
    [package-differences]="showing how two builds of the package differ"
    [clean-chroot]="building the package in a clean chroot"
    [clean-debian]="making a minimal Debian root and cloning this tree into it"
    [listen]="hearing a whole match through Orca and speech-dispatcher (bench/by_ear.sh)"
)
declare -A part_packages=(
    [lint]="shellcheck clang-format git"
    # With debian/control's Build-Depends (but the icons') and Depends.
    [game]="build-essential"
    # procps: pgrep, for the processes a test leaves to be ended. openbox: a window manager, for
    # the window tests of a framed window. weston, Mesa: the window on a Wayland compositor and on
    # X displays that SDL draws into through a GL texture. xfonts-base: SDL's message box on X.
    # libspeechd2, dbus-daemon, python3-dbus, python3-gi: the desktop's speech, heard by a
    # stand-in speech server while a stand-in screen reader's service answers on a session bus.
    # With the icons' packages, for the tools.
    [tests]="libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils
             imagemagick desktop-file-utils appstream man-db procps openbox valgrind weston
             libgl1-mesa-dri libegl-mesa0 xfonts-base libspeechd2 dbus-daemon python3-dbus
             python3-gi"
    # icoutils: the site's favicon.ico, made from the icon's picture. node-terser, minify: the
    # site's scripts and pages written smaller.
    [web]="cmake make emscripten nodejs googletest hershey-fonts-data libsdl2-gfx-dev icoutils
           node-terser minify"
    # Firefox ESR, and WebKitGTK's WebDriver with its MiniBrowser on an Xvfb: the engines
    # beside Chromium.
    [browser-tests]="chromium firefox-esr webkit2gtk-driver xvfb"
    [serve]="python3"
    [web-size]="wabt"
    [windows]="build-essential cmake g++-mingw-w64-x86-64-posix googletest hershey-fonts-data
               icoutils imagemagick wine wine64 xvfb xauth xdotool procps"
    [fuzz]="clang libclang-rt-14-dev"
    [package]="dpkg-dev debhelper lintian"
    [package-differences]="diffoscope-minimal"
    [clean-chroot]="mmdebstrap debian-archive-keyring"
    # xvfb, xdotool: the display the root's game shows its window on, and its window seen.
    [clean-debian]="mmdebstrap debian-archive-keyring git xvfb xdotool"
    # The screen reader and the real speech server with a voice, AT-SPI's bus on a session bus,
    # the keys, soxi for the length of the voice's audio, and the two browsers it reads.
    [listen]="orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng at-spi2-core dbus-x11
              xdotool xvfb sox chromium firefox-esr"
)

# The build profile by which the package builds without its icons, and so without the icon
# tool's packages: the game's own build.
no_icons=pkg.tarpolino.noicons

# relations FIELD [PROFILE...]: the names in debian/control's FIELD, one a line, with these build
# profiles on: of each relation the first alternative that its restrictions (<...>) keep, without
# versions, architectures or architecture qualifiers; no substitution variables.
relations() {
    local field=$1
    shift
    awk -v field="$field:" '$1 == field { on = 1; sub(/^[^:]*:/, ""); print; next }
         on && /^#/ { next }
         on && /^[ \t]/ { print; next }
         { on = 0 }' debian/control | tr '\n' ' ' | tr ',' '\n' |
        sed -e 's/([^)]*)//g' |
        awk -F '|' -v profiles=" $* " '
            # Whether an alternative stays: it has no restriction, or one ("<a !b>") whose every
            # term holds, "name" with that profile on, "!name" with it off.
            function stays(alternative,    terms, n, i, name) {
                if (alternative !~ /</) return 1
                while (match(alternative, /<[^>]*>/)) {
                    n = split(substr(alternative, RSTART + 1, RLENGTH - 2), terms, " ")
                    for (i = 1; i <= n; i++) {
                        name = terms[i]
                        sub(/^!/, "", name)
                        if ((terms[i] ~ /^!/) == (index(profiles, " " name " ") > 0)) break
                    }
                    if (i > n) return 1
                    alternative = substr(alternative, RSTART + RLENGTH)
                }
                return 0
            }
            {
                for (i = 1; i <= NF; i++) {
                    if (!stays($i)) continue
                    split($i, words, " ")
                    sub(/:.*/, "", words[1])
                    if (words[1] != "" && words[1] !~ /^\$/) print words[1]
                    next
                }
            }'
}

# The packages that build the package; debhelper-compat is debhelper's.
build_depends() {
    relations Build-Depends | sed 's/^debhelper-compat$/debhelper/'
}

# The packages that build and run the game alone: Build-Depends without the icons' and the
# package's own, and Depends.
game_packages() {
    relations Build-Depends "$no_icons" | grep -vx debhelper-compat
    relations Depends
}

# The packages that the icons add to the game's build.
icon_packages() {
    comm -23 <(relations Build-Depends | sort) <(relations Build-Depends "$no_icons" | sort)
}

# part_packages PART: prints the packages of the part, one a line.
part_packages() {
    [ -n "${part_purpose[$1]:-}" ] || {
        echo "no part $1 in scripts/packages.bash" >&2
        return 1
    }
    local names=()
    read -ra names -d '' <<<"${part_packages[$1]:-}" || true
    [ ${#names[@]} -eq 0 ] || printf '%s\n' "${names[@]}"
    case $1 in
    game) game_packages ;;
    icons | tests) icon_packages ;;
    package) build_depends ;;
    # Debian's nodejs comes without npm; a node installed some other way brings its own.
    browser-tests) command -v npm >/dev/null || printf '%s\n' nodejs npm ;;
    esac
}
