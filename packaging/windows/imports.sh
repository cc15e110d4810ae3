#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The DLLs a Windows program needs beside it, found as a deploy tool finds them: every DLL
# that a file of FOLDER imports (x86_64-w64-mingw32-objdump -p) is Windows' own
# (system-dlls.txt), already in FOLDER, or copied into FOLDER from the first folder of the
# search that holds it, and then walked too. Prints each DLL copied; an import found nowhere
# ends it with 1, named with the file that imports it.
#   imports.sh FOLDER SEARCH-FOLDER... -- FILE...     (FILE relative to FOLDER)
set -euo pipefail
export LC_ALL=C
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
folder=$1
shift
search=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do search+=("$1"); shift; done
[ $# -gt 1 ] || { echo "usage: imports.sh FOLDER SEARCH-FOLDER... -- FILE..." >&2; exit 2; }
shift
queue=("$@")
declare -A system_dlls
while read -r dll; do system_dlls[$dll]=1; done < <(sed -e '/^#/d' -e '/^$/d' "$here/system-dlls.txt")
is_system() { [ -n "${system_dlls[${1,,}]:-}" ]; }
missing=()
walked=0
while [ "$walked" -lt "${#queue[@]}" ]; do
    file=${queue[$walked]}
    walked=$((walked + 1))
    while read -r dll; do
        is_system "$dll" && continue
        [ -z "$(find "$folder" -maxdepth 1 -iname "$dll" -print -quit)" ] || continue
        found=
        for dir in ${search[@]+"${search[@]}"}; do
            found=$(find "$dir" -maxdepth 1 -iname "$dll" -print -quit)
            [ -z "$found" ] || break
        done
        if [ -n "$found" ]; then
            cp "$found" "$folder/"
            basename "$found"
            queue+=("$(basename "$found")")
        else
            missing+=("$dll (for $file)")
        fi
    done < <(x86_64-w64-mingw32-objdump -p "$folder/$file" | sed -n 's/^\tDLL Name: //p')
done
[ ${#missing[@]} -eq 0 ] || {
    echo "imports: DLLs that are neither Windows' own (packaging/windows/system-dlls.txt) nor found: ${missing[*]}" >&2
    exit 1
}
