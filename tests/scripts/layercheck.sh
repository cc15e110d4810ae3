#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The layer check sees what it is there for: on copies of the folders it passes as they are,
# and fails on each fault planted in them or in their libraries, at every step of the order,
# in libraries as a unity build makes them too; and it refuses objects it can't tell by unit.
# The copies lie under a path with a space, as a build folder's may.
#   layercheck.sh ROOT FOLDER=FILE...
# The copies' objects are made and read with the build's own toolchain, which CMake names in
# CXX, AR, LD and NM, with its objects' ending in OBJECT (.o; MinGW-w64's .obj).
set -euo pipefail
cxx=${CXX:-c++} ar=${AR:-ar} ld=${LD:-ld} o=${OBJECT:-.o}
export NM=${NM:-nm}
root=$(realpath "$1")
shift
order=$root/tools/layers/order
# Each folder's static library, to plant in copies of; what else the check reads of a folder
# (the program's objects) goes to it as given.
declare -A library
others=()
for pair in "$@"; do
    if [[ $pair == *.a ]] && [ -z "${library[${pair%%=*}]:-}" ]; then
        library[${pair%%=*}]=$(realpath "${pair#*=}")
    else
        others+=("$pair")
    fi
done
mapfile -t folders < <(grep -v '^#' "$order" | grep .)
work=$(mktemp -d "${TMPDIR:-/tmp}/layer check.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0

fresh_copy() {
    rm -rf "$work/src" "$work/lib"
    mkdir "$work/src" "$work/lib"
    local top
    for top in $(printf '%s\n' "${folders[@]}" | cut -d/ -f1 | sort -u); do
        cp -r "$root/$top" "$work/src/"
    done
}

# A copy of a folder's library to plant object files in; prints its path.
library_copy() {
    local copy
    copy=$work/lib/$(echo "$1" | tr / _).a
    [ -e "$copy" ] || cp "${library[$1]}" "$copy"
    echo "$copy"
}

# Compiles a planted source of the copy into its folder's library copy.
plant_object() {
    local folder=$1 unit=$2
    "$cxx" -c -o "$work/$unit.cpp$o" "$work/src/$folder/$unit.cpp"
    "$ar" rs "$(library_copy "$folder")" "$work/$unit.cpp$o" 2>/dev/null
    rm "$work/$unit.cpp$o"
}

run_check() {
    local args=() folder
    for folder in "${folders[@]}"; do
        local copy=$work/lib/$(echo "$folder" | tr / _).a
        [ -e "$copy" ] && args+=("$folder=$copy") || args+=("$folder=${library[$folder]}")
    done
    python3 "$root/tools/layers/layercheck.py" "$order" "$work/src" "${args[@]}" "${others[@]}" >"$work/out" 2>&1
}

# what, expected exit status, a line the output must hold (empty for none).
expect() {
    local what=$1 status=$2 line=$3 got=0
    run_check || got=$?
    if [ "$got" != "$status" ] || { [ -n "$line" ] && ! grep -qxF -- "$line" "$work/out"; }; then
        echo "FAIL: $what: exit $got where $status was due${line:+, with the line \"$line\"}" >&2
        sed 's/^/    /' "$work/out" >&2
        failed=1
    fi
}

first_of() { # the first file of a folder with the given ending, without it
    (cd "$work/src/$1" && ls -- *"$2" | head -n 1 | sed "s/$2\$//")
}

# A library as a unity build leaves it: the code of its units, and of any object file given,
# in one object; moc's apart.
unity_library() {
    local folder=$1 copy
    shift
    copy=$(library_copy "$folder")
    rm -rf "$work/unity"
    mkdir "$work/unity"
    (cd "$work/unity" && "$ar" x "$copy" && "$ld" -r -o unity_0_cxx.cxx$o $(ls | grep -v "^mocs_compilation") "$@" &&
        rm "$copy" && "$ar" rcs "$copy" mocs_compilation*$o unity_0_cxx.cxx$o)
}

# A library's moc object renamed (a new name is "renamed") or taken out.
moc_object() {
    local folder=$1 how=$2 copy
    copy=$(library_copy "$folder")
    if ! "$ar" t "$copy" | grep -qx mocs_compilation.cpp$o; then
        echo "FAIL: no mocs_compilation.cpp$o in ${library[$folder]} to plant a fault with" >&2
        exit 1
    fi
    if [ "$how" = renamed ]; then
        (cd "$work" && "$ar" x "$copy" mocs_compilation.cpp$o && mv mocs_compilation.cpp$o mocs_compilation_Release.cpp$o &&
            "$ar" rs "$copy" mocs_compilation_Release.cpp$o 2>/dev/null && rm mocs_compilation_Release.cpp$o)
    fi
    "$ar" d "$copy" mocs_compilation.cpp$o
}

fresh_copy
expect "the folders as they are" 0 ""
cp "$work/out" "$work/as-they-are"

form_folder=$(cd "$work/src" && dirname "$(find . -name tform.h | head -n 1)" | sed 's|^\./||')
moc_object "$form_folder" renamed
expect "moc's code under another name" 0 ""
if ! diff -u "$work/as-they-are" "$work/out" >&2; then
    echo "FAIL: moc's code under another name: the check saw something else" >&2
    failed=1
fi
fresh_copy
moc_object "$form_folder" removed
expect "no moc code" 1 "FAIL: no moc code found for TForm ($form_folder/tform.h): its calls would go unseen"

# At each step of the order, the lower folder reaching into the upper one by an include, and
# by a call alone: a declaration under the upper one's symbol, no include.
for ((i = 0; i + 1 < ${#folders[@]}; i++)); do
    lower=${folders[i]} upper=${folders[i + 1]}
    fresh_copy
    unit=$(first_of "$lower" .cpp)
    header=$(first_of "$upper" .h)
    echo "#include \"$upper/$header.h\"" >>"$work/src/$lower/$unit.cpp"
    expect "$lower including $upper" 1 "FAIL: $lower/$unit includes $upper/$header.h: $lower lies below $upper"

    fresh_copy
    read -r member symbol < <("$NM" -A --defined-only "${library[$upper]}" 2>/dev/null |
        sed -n "s/^[^:]*:\\([^:]*\\)\\.cpp\\.${o#.}:[0-9a-f]* T \\(_Z.*\\)\$/\\1 \\2/p" |
        while read -r m s; do [ -e "$work/src/$upper/$m.cpp" ] && echo "$m $s"; done | head -n 1) ||
        { echo "FAIL: no function of $upper/ in ${library[$upper]} to call" >&2; exit 1; }
    printf 'void Reached() __asm__("%s");\nvoid Peek() { Reached(); }\n' "$symbol" >"$work/src/$lower/tpeek.cpp"
    plant_object "$lower" tpeek
    expect "$lower calling $upper" 1 "FAIL: $lower/tpeek calls $upper/$member: $lower lies below $upper"

    # A call between libraries as a unity build makes them, into a function that no class
    # names: only the object holding it can.
    fresh_copy
    printf 'void PlantedAbove() {}\n' >"$work/above.cpp"
    printf 'void PlantedAbove();\nvoid PlantedBelow() { PlantedAbove(); }\n' >"$work/below.cpp"
    "$cxx" -c -o "$work/above$o" "$work/above.cpp"
    "$cxx" -c -o "$work/below$o" "$work/below.cpp"
    unity_library "$lower" "$work/below$o"
    unity_library "$upper" "$work/above$o"
    expect "$lower calling $upper, both built as a unity build does" 1 \
        "FAIL: $lower/unity_0_cxx.cxx$o calls $upper/unity_0_cxx.cxx$o: $lower lies below $upper"
done

# A unity build is refused: the calls between the units of one object can't be read.
expect "a unity build" 1 "FAIL: $upper: unity_0_cxx.cxx$o is no unit's own object (a unity build's?): the calls of the code it holds can't be told by unit"

# A unit whose object the check doesn't find, in each folder: its calls would go unseen.
for folder in "${folders[@]}"; do
    fresh_copy
    copy=$(library_copy "$folder")
    object=$("$ar" t "$copy" | grep -v -e '^mocs_compilation' -e '^qrc_' | head -n 1)
    "$ar" d "$copy" "$object"
    expect "$folder without $object" 1 "FAIL: $folder: no object of their own for ${object%"$o"}: their calls would go unseen"
done

lowest=${folders[0]}
unit=$(first_of "$lowest" .cpp)

# A unit the build leaves out, as it does one for another Qt, owes no object.
fresh_copy
printf 'void LeftOut() {}\n' >"$work/src/$lowest/tleftout.cpp"
expect "a unit the build doesn't compile" 0 ""

# Rcc's code stands in an object of its own, as CMake names it; its calls are read all the
# same: into the upper folder of the order's last step, by the function found for it.
fresh_copy
printf 'int qInitResources_planted() { return 1; }\n' >"$work/qrc_planted.cpp"
"$cxx" -c -o "$work/qrc_planted.cpp$o" "$work/qrc_planted.cpp"
"$ar" rs "$(library_copy "$lower")" "$work/qrc_planted.cpp$o" 2>/dev/null
expect "rcc's object" 0 ""
printf 'void Reached() __asm__("%s");\nint qInitResources_planted() { Reached(); return 1; }\n' "$symbol" >"$work/qrc_planted.cpp"
"$cxx" -c -o "$work/qrc_planted.cpp$o" "$work/qrc_planted.cpp"
"$ar" rs "$(library_copy "$lower")" "$work/qrc_planted.cpp$o" 2>/dev/null
rm "$work/qrc_planted.cpp$o"
expect "rcc's object calling above" 1 "FAIL: $lower/qrc_planted.cpp$o calls $upper/$member: $lower lies below $upper"

fresh_copy
printf '#include "%s/tringb.h"\n' "$lowest" >"$work/src/$lowest/tringa.h"
printf '#include "%s/tringa.h"\n' "$lowest" >"$work/src/$lowest/tringb.h"
expect "a ring of includes" 1 "FAIL: $lowest: these reach each other: tringa tringb"

fresh_copy
printf 'void RingB();\nvoid RingA() { RingB(); }\n' >"$work/src/$lowest/tringa.cpp"
printf 'void RingA();\nvoid RingB() { RingA(); }\n' >"$work/src/$lowest/tringb.cpp"
plant_object "$lowest" tringa
plant_object "$lowest" tringb
expect "a ring of calls alone" 1 "FAIL: $lowest: these reach each other: tringa tringb"

fresh_copy
echo "#include \"$lowest/tnowhere.h\"" >>"$work/src/$lowest/$unit.cpp"
expect "an include of no file" 1 "FAIL: $lowest/$unit includes $lowest/tnowhere.h, which is no file of the project"

fresh_copy
echo "#include \"$unit.h\"" >>"$work/src/$lowest/$unit.cpp"
expect "an include without its folder" 1 "FAIL: $lowest/$unit includes $unit.h, which is no file of the project"

fresh_copy
mkdir -p "$work/src/stray"
echo '#pragma once' >"$work/src/stray/tstray.h"
echo '#include "stray/tstray.h"' >>"$work/src/$lowest/$unit.cpp"
expect "an include outside the order" 1 "FAIL: $lowest/$unit includes stray/tstray.h: stray has no place in the order"

fresh_copy
mkdir "$work/src/$lowest/tstray"
echo '#pragma once' >"$work/src/$lowest/tstray/tstray.h"
expect "a folder the order doesn't name" 1 "FAIL: $lowest/tstray holds code but has no place in the order"

[ "$failed" = 0 ] && echo "layercheck: the check passes the folders and fails on every planted fault"
exit "$failed"
