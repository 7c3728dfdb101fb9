#!/usr/bin/env bash
# The set-up scripts read the game's packages from debian/control as dpkg reads it: for each
# field they take and each set of build profiles, the same names as dpkg's own parser
# (Dpkg::Deps) reduces it to, in the tree's debian/control and in one with the other forms a
# relation may take. The game's own build, with the icons' profile, installs no libpng.
# Argument: the source directory.
set -euo pipefail
source "$(dirname "$0")/../../support/shell.bash"
test_setup
source "$1/scripts/packages.bash"

# dpkg_relations FIELD [PROFILE...]: the names `relations` prints, by dpkg's parser.
dpkg_relations() {
    perl -MDpkg::Control::Info -MDpkg::Deps -e '
        my ($field, @profiles) = @ARGV;
        my $info = Dpkg::Control::Info->new("debian/control");
        my $build = $field =~ /^Build-/;
        my $control = $build ? $info->get_source : $info->get_pkg_by_idx(1);
        (my $text = $control->{$field}) =~ s/\$\{[^}]*\}//g;
        my $deps = deps_parse($text, build_dep => $build, reduce_profiles => 1,
                              build_profiles => \@profiles) or die "cannot parse $field\n";
        for ($deps->get_deps) {
            print(($_->isa("Dpkg::Deps::OR") ? ($_->get_deps)[0] : $_)->{package}, "\n");
        }' "$@"
}

mkdir -p "$work/forms/debian"
cat >"$work/forms/debian/control" <<'END'
Source: forms
Build-Depends: debhelper-compat (= 13),
               a-dev (>= 1.2) [amd64 arm64], b-dev:native, c-dev (<< 2) <!nocheck>,
# A comment among the relations.
               d-dev <!nocheck> | e-dev,
               f-dev <pkg.forms.x> <nocheck>,
               g-dev <!nocheck pkg.forms.x>,
Standards-Version: 4.6.2

Package: forms
Architecture: any
Depends: h, ${misc:Depends}, i (>= 2) | j, ${shlibs:Depends}
END

status=0
for dir in "$1" "$work/forms"; do
    cd "$dir"
    for profiles in "" nocheck pkg.forms.x "nocheck pkg.forms.x" "$no_icons"; do
        for field in Build-Depends Depends; do
            # shellcheck disable=SC2086 # the profiles, one word each
            if ! diff <(dpkg_relations "$field" $profiles) <(relations "$field" $profiles) >"$work/diff"; then
                echo "$dir/debian/control, $field with the profiles [$profiles]: dpkg's (<) and ours (>):"
                cat "$work/diff"
                status=1
            fi
        done
    done
done

cd "$1"
if game_packages | grep -x libpng-dev; then
    echo "the game's own build installs libpng, which only the icons need" >&2
    status=1
fi
exit "$status"
