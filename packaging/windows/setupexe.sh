#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows setup program, made by scripts/package windows (which sets SOURCE_DATE_EPOCH):
# the windows-package build's torvak_P.exe with what it loads (Qt's DLLs and the plugins the
# game uses from the kept Qt for Windows, MinGW-w64's runtime), stripped, laid out as Qt looks
# for them beside the program, each file dated by the changelog, packed by NSIS
# (torvak.nsi) into dist/torvak_VERSION_win64_setup.exe. The same source gives the same bytes.
#   setupexe.sh ROOT
set -euo pipefail
root=$1
source "$root/scripts/common.sh"
: "${SOURCE_DATE_EPOCH:?setupexe.sh: SOURCE_DATE_EPOCH is not set (run scripts/package windows)}"

configure_and_build windows-package
build=$root/build-windows-package
qt=$("$root/scripts/windowsqt" prefix) || { echo "package: no Qt for Windows is kept (scripts/setup windows)" >&2; exit 1; }
version=$(sed -n '1s/^torvak (\([^)]*\)).*/\1/p' "$root/packaging/changelog")
version4=$version
while [ "$(tr -cd . <<<"$version4" | wc -c)" -lt 3 ]; do version4+=.0; done

stage=$build/setup
files=$stage/files
rm -rf "$stage"
mkdir -p "$files"
# FOLDER/NAME in the install from a file here.
staged=()
stage_file() { # source destination
    mkdir -p "$files/$(dirname "$2")"
    cp "$1" "$files/$2"
    staged+=("$2")
}
stage_file "$build/torvak_P.exe" torvak_P.exe
for dll in Qt6Core Qt6Gui Qt6Widgets; do stage_file "$qt/bin/$dll.dll" "$dll.dll"; done
# The platform, the pictures' formats and the style the game's window uses.
stage_file "$qt/plugins/platforms/qwindows.dll" platforms/qwindows.dll
for format in qjpeg qico qgif; do stage_file "$qt/plugins/imageformats/$format.dll" "imageformats/$format.dll"; done
stage_file "$qt/plugins/styles/qmodernwindowsstyle.dll" styles/qmodernwindowsstyle.dll
for dll in libstdc++-6.dll libgcc_s_seh-1.dll; do
    stage_file "$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")" "$dll"
done
stage_file /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll libwinpthread-1.dll
stage_file "$root/LICENSE" LICENSE.txt

for file in "${staged[@]}"; do
    case "$file" in *.exe | *.dll) x86_64-w64-mingw32-strip --strip-unneeded "$files/$file" ;; esac
done
# Every DLL that a file loads is installed beside it or is Windows' own.
missing=$(for file in "${staged[@]}"; do
    case "$file" in *.exe | *.dll) x86_64-w64-mingw32-objdump -p "$files/$file" | sed -n 's/^\tDLL Name: //p' ;; esac
done | sort -u | while read -r dll; do
    [ -n "$(find "$files" -maxdepth 1 -iname "$dll")" ] && continue
    [ -e "/usr/x86_64-w64-mingw32/lib/lib$(tr 'A-Z' 'a-z' <<<"${dll%.*}").a" ] && continue
    case "${dll,,}" in api-ms-win-*) continue ;; esac
    echo "$dll"
done)
[ -z "$missing" ] || { echo "package: the Windows program needs DLLs that neither it nor Windows brings: $missing" >&2; exit 1; }

# The lists NSIS reads, in one order; every file dated by the changelog, which NSIS records.
LC_ALL=C
mapfile -t staged < <(printf '%s\n' "${staged[@]}" | sort)
size=0
{
    folder=
    for file in "${staged[@]}"; do
        dir=$(dirname "$file")
        [ "$dir" = . ] && dir= || dir=\\${dir//\//\\}
        [ "$dir" = "$folder" ] && [ -n "${started:-}" ] || { echo "SetOutPath \"\$INSTDIR$dir\""; folder=$dir; started=1; }
        echo "File \"/oname=$(basename "$file")\" \"$files/$file\""
    done
} >"$stage/files.nsh"
{
    for file in "${staged[@]}"; do echo "Delete \"\$INSTDIR\\${file//\//\\}\""; done
    printf '%s\n' "${staged[@]}" | grep / | sed 's|/[^/]*$||' | sort -u -r | while read -r dir; do
        echo "RMDir \"\$INSTDIR\\${dir//\//\\}\""
    done
} >"$stage/remove.nsh"
for file in "${staged[@]}"; do size=$((size + $(stat -c %s "$files/$file"))); done
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

mkdir -p "$root/dist"
out=$root/dist/torvak_${version}_win64_setup.exe
rm -f "$out"
# What makensis is given besides the file to write, kept beside the lists for a check to
# make the same program again (tests/windows/installer.sh).
printf '%s\n' -V2 -NOCD -INPUTCHARSET UTF8 "-DVERSION=$version" "-DVERSION4=$version4" \
    "-DICON=$root/resources/icons/torvak.ico" "-DFILES=$stage/files.nsh" "-DREMOVE=$stage/remove.nsh" \
    "-DSIZE_KB=$(((size + 1023) / 1024))" >"$stage/makensis.args"
mapfile -t arguments <"$stage/makensis.args"
makensis "${arguments[@]}" "-DOUTFILE=$out" "$root/packaging/windows/torvak.nsi"
echo "package: dist/$(basename "$out") ($(( $(stat -c %s "$out") / 1024 )) KiB, $(((size + 1023) / 1024)) KiB installed)"
