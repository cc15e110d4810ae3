#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# package.sh <build dir> <scratch dir> <wmclose> qt-abi=<Qt version or nothing>: packs the
# build with cpack into the Debian packages (the game and its debug symbols), checks them with
# lintian, appstreamcli and desktop-file-validate, packs again later to see the same bytes,
# unpacks the game and starts the unpacked program. qt-abi names the Qt whose private
# interfaces the build uses, which the package must pin. Run under: xserver.sh package.sh ...
set -euo pipefail
# The package is made for the Debian release it is built on, and checked against it.
distribution=$(. /etc/os-release 2>/dev/null && echo "${ID:-}" || true)
if [ "$distribution" != debian ]; then
    echo "SKIP: the package is made for a Debian release, and this system is ${distribution:-of no known distribution} (/etc/os-release)"
    exit 77
fi
build=$(cd "$1" && pwd -P)
scratch=$2
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd -P)
root=$scratch/root
rm -rf "$scratch"
mkdir -p "$scratch"
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/harness.sh" "$root/usr/games/torvak_P" "$3"
id=io.github.torvak.Torvak
qt_abi=${4#qt-abi=}

pack() { # output folder
    cpack --config "$build/CPackConfig.cmake" -B "$1" >"$1.log" 2>&1 \
        || { cat "$1.log" >&2; fail "cpack failed"; }
}
pack "$scratch/cpack"
cpack_field() { sed -n "s/^set($1 \"\\(.*\\)\")\$/\\1/p" "$build/CPackConfig.cmake"; }
upstream=$(cpack_field CPACK_PACKAGE_VERSION)
version=$(cpack_field CPACK_DEBIAN_PACKAGE_VERSION)
arch=$(dpkg --print-architecture)
# A package is made for the release it is built on and says so in its version.
release=$(. /etc/os-release && echo "${VERSION_ID:-}")
expected=$upstream${release:+~deb$release}
[ "$version" = "$expected" ] || fail "the package's version is $version, not $expected"
# An upgrade of the system takes the next release's package: each sorts above the previous
# release's and below the next's, below the plain version of a release without a number
# (testing) and below any later version, by dpkg's own comparison.
if [ -n "$release" ]; then
    dpkg --compare-versions "$upstream~deb$((release - 1))" lt "$version" ||
        fail "$version sorts below the previous release's $upstream~deb$((release - 1))"
    for higher in "$upstream~deb$((release + 1))" "$upstream" "$upstream+1" "$upstream.1"; do
        dpkg --compare-versions "$version" lt "$higher" || fail "$version does not sort below $higher, which an upgrade brings"
    done
fi
deb=$scratch/cpack/torvak_${version}_$arch.deb
dbgsym=$scratch/cpack/torvak-dbgsym_${version}_$arch.deb
for package in "$deb" "$dbgsym"; do
    [ -f "$package" ] || fail "no $(basename "$package"); cpack wrote: $(ls "$scratch/cpack")"
done

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = torvak ] || fail "package name $(field Package)"
[ "$(field Section)" = games ] || fail "section $(field Section)"
[ "$(field Priority)" = optional ] || fail "priority $(field Priority)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version)"

for package in "$deb" "$dbgsym"; do
    owners=$(dpkg-deb -c "$package" | awk '$2 != "root/root"')
    [ -z "$owners" ] || fail "entries of $(basename "$package") not owned by root: $owners"
done

report=$(lintian --fail-on error,warning --tag-display-limit 0 "$deb" "$dbgsym" 2>&1) \
    || { echo "$report" >&2; fail "lintian reports an error or a warning"; }

dpkg-deb -x "$deb" "$root"
expected="usr/games/torvak_P
usr/share/applications/$id.desktop
usr/share/doc/torvak/changelog.gz
usr/share/doc/torvak/copyright
usr/share/icons/hicolor/128x128/apps/$id.png
usr/share/icons/hicolor/256x256/apps/$id.png
usr/share/icons/hicolor/32x32/apps/$id.png
usr/share/icons/hicolor/64x64/apps/$id.png
usr/share/man/man6/torvak_P.6.gz
usr/share/metainfo/$id.metainfo.xml"
files=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[ "$files" = "$expected" ] || fail "the package holds:
$files"

# The packages of the libraries the program loads are this release's, by whatever name it
# gives them (Debian 13's libqt6core6t64).
depends=$(field Depends)
needed=(fonts-dejavu-core)
for library in libQt6Core.so libQt6Gui.so libQt6Widgets.so libc.so; do
    path=$(ldd "$root/usr/games/torvak_P" | awk -v l="$library" 'index($1, l) == 1 {print $3}')
    [ -n "$path" ] || fail "the program loads no $library"
    # By its folder and name, which dpkg may know under /lib or /usr/lib.
    path=$(readlink -f "$path")
    needed+=("$(dpkg-query -S "*/$(basename "$(dirname "$path")")/$(basename "$path")" | sed 's/:.*//')")
done
for package in "${needed[@]}"; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done
[[ "$depends" != *-dev* ]] || fail "Depends names a development package: $depends"
# A program that reaches into Qt's private interfaces holds only with the Qt it was built with;
# one that doesn't takes any later Qt of the release.
# The pin is Debian's virtual package for it, whose name differs between releases.
if [ -n "$qt_abi" ]; then
    [[ ", $depends," =~ ,\ qt6-base(-private)?-abi\ \(=\ ${qt_abi//./\\.}\), ]] ||
        fail "Depends pins no Qt $qt_abi: $depends"
else
    [[ ! "$depends" =~ qt6-base(-private)?-abi ]] || fail "Depends pins a Qt the program does not need: $depends"
fi
# This system, which has the program's Qt and font, has all the package needs.
unmet=$(perl "$(dirname "${BASH_SOURCE[0]}")/unmet.pl" "$depends") ||
    fail "the package needs what this system lacks: $unmet"

# An empty entry in a library search path means the current directory.
! readelf -d "$root/usr/games/torvak_P" | grep -q 'RPATH\|RUNPATH' || fail "the program carries a library search path"

entry=$root/usr/share/applications/$id.desktop
desktop-file-validate "$entry" || fail "the menu entry does not validate"
grep -qx 'StartupWMClass=torvak_P' "$entry" || fail "the menu entry names no StartupWMClass=torvak_P"
grep -qx "Icon=$id" "$entry" || fail "the menu entry's icon is not $id"

metainfo=$root/usr/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "the metainfo does not validate"
# Pedantic too: the one note left is on the capitals the id shares with the menu entry's
# name and the window's app id; and AppStream before 1.0 (Debian 12's) doesn't know the
# developer tag that 1.0 asks for.
notes=$(appstreamcli validate --no-net --pedantic "$metainfo" | grep -E '^[EWIP]: ' |
    grep -v -e ' cid-contains-uppercase-letter ' -e ':[0-9]*: unknown-tag developer$' || true)
[ -z "$notes" ] || fail "the metainfo has pedantic notes: $notes"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo launches no $id.desktop"
grep -q "<release version=\"$upstream\"" "$metainfo" || fail "the metainfo has no release $upstream"

changed=$(zcat "$root/usr/share/doc/torvak/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[ "$changed" = "$upstream" ] || fail "the changelog's last entry is $changed, the program $upstream"
zcat "$root/usr/share/man/man6/torvak_P.6.gz" | grep -q '^\.TH TORVAK_P 6 ' || fail "no manual page in section 6"

# Debuggers find the symbols by the build id the stripped program carries.
buildid() { readelf --notes "$1" 2>/dev/null | sed -n 's/^ *Build ID: //p'; }
program_id=$(buildid "$root/usr/games/torvak_P")
[ -n "$program_id" ] || fail "the program carries no build id"
! readelf -S "$root/usr/games/torvak_P" | grep -q '\.debug_info\|\.symtab' || fail "the program is not stripped"
debugroot=$scratch/dbgsym
dpkg-deb -x "$dbgsym" "$debugroot"
debugfile=usr/lib/debug/.build-id/${program_id:0:2}/${program_id:2}.debug
files=$(cd "$debugroot" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[ "$files" = "$debugfile
usr/share/doc/torvak-dbgsym" ] || fail "the debug-symbols package holds, for the build id $program_id:
$files"
[ "$(buildid "$debugroot/$debugfile")" = "$program_id" ] || fail "the debug file's build id is not the program's"
[ "$(dpkg-deb -f "$dbgsym" Depends)" = "torvak (= $version)" ] || fail "the debug symbols depend on $(dpkg-deb -f "$dbgsym" Depends)"
[ "$(dpkg-deb -f "$dbgsym" Build-Ids)" = "$program_id" ] || fail "the debug symbols name the build ids $(dpkg-deb -f "$dbgsym" Build-Ids)"
objcopy --decompress-debug-sections "$debugroot/$debugfile" "$scratch/torvak_P.debug"
readelf -S "$scratch/torvak_P.debug" | grep -q '\.debug_info' || fail "the debug file holds no debug information"

# Nothing shipped names the folders the game was built in, so builds from other folders give
# the same bytes.
for file in "$root/usr/games/torvak_P" "$scratch/torvak_P.debug"; do
    for folder in "$source_dir" "$build"; do
        ! grep -aqF "$folder" "$file" || fail "$(basename "$file") holds the path $folder"
    done
done

# Packed again later, from files touched since, the packages are the same bytes, every time
# in them the changelog's last entry.
sleep 1
find "$build" -maxdepth 3 \( -name torvak_P -o -name '*.gz' \) -exec touch {} +
pack "$scratch/again"
for package in "$deb" "$dbgsym"; do
    cmp "$package" "$scratch/again/$(basename "$package")" || fail "$(basename "$package") changed when packed again"
done
stamp=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l "$source_dir/packaging/changelog" -S Timestamp)}
for package in "$deb" "$dbgsym"; do
    times=$(dpkg-deb --fsys-tarfile "$package" | TZ=UTC tar -tv --full-time | awk '{print $4 " " $5}' | sort -u)
    [ "$times" = "$(TZ=UTC date -d "@$stamp" '+%F %T')" ] || fail "$(basename "$package") holds the times $times"
done

start_program
shown=$(xprop -id "$window" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
[ "$shown" = '             T O R V A K  ' ] || fail "title is \"$shown\""
class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = ".*", "\(.*\)"$/\1/p')
[ "$class" = torvak_P ] || fail "the window's class is \"$class\", not the menu entry's StartupWMClass"
close_and_expect_success
echo "package: $(basename "$deb") and $(basename "$dbgsym") checked and packed again alike, unpacked program started and closed"
