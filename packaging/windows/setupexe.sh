#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows setup program, made by scripts/package windows (which sets SOURCE_DATE_EPOCH):
# the windows-package build's torvak_P.exe with what it loads (Qt's DLLs and the plugins the
# game uses from the kept Qt for Windows, MinGW-w64's runtime), stripped, laid out as Qt looks
# for them beside the program, each file dated by the changelog, packed by NSIS
# (torvak.nsi) into dist/torvak_VERSION_win64_setup.exe. The same source gives the same bytes.
#   setupexe.sh ROOT
set -euo pipefail
# Every sort and every list in the C locale, whoever calls: the same order, the same bytes.
export LC_ALL=C
root=$1
source "$root/scripts/common.sh"
: "${SOURCE_DATE_EPOCH:?setupexe.sh: SOURCE_DATE_EPOCH is not set (run scripts/package windows)}"

configure_and_build windows-package
build=$root/build-windows-package
# The Qt the program was built with, not whichever another setting names.
qt=$(sed -n 's|^Qt6_DIR:PATH=\(.*\)/lib/cmake/Qt6$|\1|p' "$build/CMakeCache.txt")
qt=$(realpath -e "${qt:-/nonexistent}" 2>/dev/null) && [ -e "$qt/complete" ] ||
    { echo "package: the windows-package build names no complete Qt for Windows (scripts/setup windows)" >&2; exit 1; }
version=$("$root/scripts/version")
version4=$("$root/scripts/version" --four)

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
# The plugins Qt loads for the game, where it looks for them beside the program: the
# platform, the JPEG reader for the banknotes, and the style Windows 10 and 11 draw with. The
# icon is decoded by the game itself and nothing is a GIF: no other reader.
for plugin in platforms/qwindows imageformats/qjpeg styles/qmodernwindowsstyle; do
    stage_file "$qt/plugins/$plugin.dll" "$plugin.dll"
done

# Then every DLL they import that Windows doesn't bring, from the Qt or MinGW-w64's runtime,
# beside the program.
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
dlls=$(bash "$root/packaging/windows/imports.sh" "$files" "$qt/bin" "$runtime" /usr/x86_64-w64-mingw32/lib -- "${staged[@]}") ||
    { echo "package: the Windows program needs DLLs that no one brings" >&2; exit 1; }
for dll in $dlls; do staged+=("$dll"); done
stage_file "$root/LICENSE" LICENSE.txt

for file in "${staged[@]}"; do
    case "$file" in *.exe | *.dll) x86_64-w64-mingw32-strip --strip-unneeded "$files/$file" ;; esac
done
# The lists NSIS reads, in one order; every file dated by the changelog, which NSIS records.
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
