#!/usr/bin/env bash
# package.sh <build dir> <scratch dir> <wmclose>: packs the build with cpack into the Debian
# package, checks it with lintian, appstreamcli and desktop-file-validate, unpacks it and
# starts the unpacked program. Run under: xserver.sh package.sh ...
set -euo pipefail
build=$1
scratch=$2
root=$scratch/root
rm -rf "$scratch"
mkdir -p "$scratch"
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/harness.sh" "$root/usr/games/torvak_P" "$3"

cpack --config "$build/CPackConfig.cmake" -B "$scratch/cpack" >"$scratch/cpack.log" 2>&1 \
    || { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb=$scratch/cpack/torvak_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack wrote: $(ls "$scratch/cpack")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = torvak ] || fail "package name $(field Package)"
[ "$(field Section)" = games ] || fail "section $(field Section)"
[ "$(field Priority)" = optional ] || fail "priority $(field Priority)"
depends=$(field Depends)
for needed in fonts-dejavu-core libqt6widgets6 libc6; do
    [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done
[[ "$depends" != *-dev* ]] || fail "Depends names a development package: $depends"

owners=$(dpkg-deb -c "$deb" | awk '$2 != "root/root"')
[ -z "$owners" ] || fail "entries not owned by root: $owners"

report=$(lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2>&1) \
    || { echo "$report" >&2; fail "lintian reports an error or a warning"; }

dpkg-deb -x "$deb" "$root"
expected="usr/games/torvak_P
usr/share/applications/io.github.torvak.Torvak.desktop
usr/share/doc/torvak/changelog.gz
usr/share/doc/torvak/copyright
usr/share/icons/hicolor/128x128/apps/torvak.png
usr/share/icons/hicolor/256x256/apps/torvak.png
usr/share/icons/hicolor/32x32/apps/torvak.png
usr/share/icons/hicolor/64x64/apps/torvak.png
usr/share/man/man6/torvak_P.6.gz
usr/share/metainfo/io.github.torvak.Torvak.metainfo.xml"
files=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[ "$files" = "$expected" ] || fail "the package holds:
$files"

# An empty entry in a library search path means the current directory.
! readelf -d "$root/usr/games/torvak_P" | grep -q 'RPATH\|RUNPATH' || fail "the program carries a library search path"

entry=$root/usr/share/applications/io.github.torvak.Torvak.desktop
desktop-file-validate "$entry" || fail "the menu entry does not validate"
grep -qx 'StartupWMClass=torvak_P' "$entry" || fail "the menu entry names no StartupWMClass=torvak_P"

metainfo=$root/usr/share/metainfo/io.github.torvak.Torvak.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "the metainfo does not validate"
grep -q '<launchable type="desktop-id">io.github.torvak.Torvak.desktop</launchable>' "$metainfo" || fail "the metainfo launches no io.github.torvak.Torvak.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"

changed=$(zcat "$root/usr/share/doc/torvak/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[ "$changed" = "$(field Version)" ] || fail "the changelog's last entry is $changed, the package $(field Version)"
zcat "$root/usr/share/man/man6/torvak_P.6.gz" | grep -q '^\.TH TORVAK_P 6 ' || fail "no manual page in section 6"

start_program
shown=$(xprop -id "$window" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
[ "$shown" = '             T O R V A K  ' ] || fail "title is \"$shown\""
class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = ".*", "\(.*\)"$/\1/p')
[ "$class" = torvak_P ] || fail "the window's class is \"$class\", not the menu entry's StartupWMClass"
close_and_expect_success
echo "package: $(basename "$deb") checked, unpacked program started and closed"
