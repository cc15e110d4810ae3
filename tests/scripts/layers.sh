#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The layer check sees what it is there for: on copies of the three folders it passes as they
# are, and fails on each fault planted in them or in their libraries.
#   layers.sh ROOT TOOLKIT_LIBRARY CARDS_LIBRARY TABLE_LIBRARY
set -euo pipefail
root=$(realpath "$1")
toolkit_library=$(realpath "$2")
cards_library=$(realpath "$3")
table_library=$(realpath "$4")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

fresh_copy() {
    rm -rf "$work/src"
    mkdir "$work/src"
    cp -r "$root/toolkit" "$root/cards" "$root/table" "$work/src/"
}

# The toolkit's library with moc's object file renamed (a new name is "renamed") or taken out.
toolkit_library_with_moc() {
    rm -rf "$work/ar" "$work/libtoolkit.a"
    mkdir "$work/ar"
    (
        cd "$work/ar"
        ar x "$toolkit_library"
        [ -e mocs_compilation.cpp.o ] || { echo "FAIL: no mocs_compilation.cpp.o in $toolkit_library to plant a fault with" >&2; exit 1; }
        if [ "$1" = renamed ]; then
            mv mocs_compilation.cpp.o mocs_compilation_Release.cpp.o
        else
            rm mocs_compilation.cpp.o
        fi
        ar rcs "$work/libtoolkit.a" ./*.o
    )
    echo "$work/libtoolkit.a"
}

run_check() {
    python3 "$root/tools/layers/unitcycles.py" "$work/src/toolkit" "$1" "$work/src/cards" "$cards_library" \
        "$work/src/table" "$table_library" >"$work/out" 2>&1
}

# what, expected exit status, a line the output must hold (empty for none), the toolkit's library.
expect() {
    local what=$1 status=$2 line=$3 library=$4 got=0
    run_check "$library" || got=$?
    if [ "$got" != "$status" ] || { [ -n "$line" ] && ! grep -qxF -- "$line" "$work/out"; }; then
        echo "FAIL: $what: exit $got where $status was due${line:+, with the line \"$line\"}" >&2
        sed 's/^/    /' "$work/out" >&2
        failed=1
    fi
}

fresh_copy
expect "the folders as they are" 0 "" "$toolkit_library"
cp "$work/out" "$work/as-they-are"

expect "moc's code under another name" 0 "" "$(toolkit_library_with_moc renamed)"
if ! diff -u "$work/as-they-are" "$work/out" >&2; then
    echo "FAIL: moc's code under another name: the check saw something else" >&2
    failed=1
fi
expect "no moc code" 1 "FAIL: no moc code found for TForm (tform.h): its calls would go unseen" "$(toolkit_library_with_moc removed)"

echo '#include "table/torvak.h"' >>"$work/src/toolkit/tform.cpp"
expect "the toolkit including the table" 1 "FAIL: toolkit/tform includes table/torvak.h: toolkit lies below table" "$toolkit_library"

fresh_copy
sed -i '0,/^#include/s//#include "cards\/tplayingcard.h"\n&/' "$work/src/toolkit/tlabel.h"
expect "the toolkit including a card" 1 "FAIL: toolkit/tlabel includes cards/tplayingcard.h: toolkit lies below cards" "$toolkit_library"

fresh_copy
echo '#include "table/tdeck.h"' >>"$work/src/cards/cardstore.cpp"
expect "a card including the table" 1 "FAIL: cards/cardstore includes table/tdeck.h: cards lies below table" "$toolkit_library"

# A call without an include: a unit of the toolkit that reaches the table's window by its
# declaration alone.
fresh_copy
printf 'class TForm1;\nextern TForm1 *Form1;\nTForm1 *TableWindow() { return Form1; }\n' >"$work/src/toolkit/tpeek.cpp"
c++ -c -o "$work/tpeek.cpp.o" "$work/src/toolkit/tpeek.cpp"
cp "$toolkit_library" "$work/libpeek.a"
ar rs "$work/libpeek.a" "$work/tpeek.cpp.o"
expect "the toolkit calling the table" 1 "FAIL: toolkit/tpeek calls table/torvak: toolkit lies below table" "$work/libpeek.a"

fresh_copy
echo '#include "toolkit/tlabel.h"' >>"$work/src/toolkit/tfont.cpp"
expect "two units of the toolkit reaching each other" 1 "FAIL: toolkit: these reach each other: tfont tlabel" "$toolkit_library"

fresh_copy
echo '#include "table/torvak.h"' >>"$work/src/table/trulesdialog.cpp"
expect "two units of the table reaching each other" 1 "FAIL: table: these reach each other: torvak trulesdialog" "$toolkit_library"

[ "$failed" = 0 ] && echo "layers: the check passes the folders and fails on every planted fault"
exit "$failed"
