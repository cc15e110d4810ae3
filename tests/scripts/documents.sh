#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The documents (README.md, docs/*.md) name only what the tree has: presets, files and folders,
# scripts, legs and steps, test labels and tests; every folder of the tree is in
# docs/design.md's map; and no document gives a count that goes stale at the next merge.
#   documents.sh SOURCE_DIR             the tree, then faults planted in copies of it
#   documents.sh --tree-only SOURCE_DIR the tree alone
# A fenced code block is read as commands, which a reader pastes: its paths, presets, legs,
# steps, labels and tests must be real, and no NAME=... may paste as a literal. What else it
# shows (a command's output, "42 tests passed") is not a statement: counts are read in prose.
set -euo pipefail
tree_only=
[ "$1" != --tree-only ] || { tree_only=1; shift; }
src=$(realpath "$1")
cd "$src"
documents=(README.md docs/*.md)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# The tree as scripts/releaseroot copies it: what git knows, or the files of a copy without git.
if git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$src" ls-files --cached --others --exclude-standard
else
    find . \( -path './build*' -o -path ./dist -o -path ./.git -o -path ./.cache -o -name __pycache__ \) -prune \
        -o ! -type d -print | sed 's|^\./||'
fi | while read -r f; do [ -e "$f" ] && echo "$f"; done >"$work/files"
awk -F/ '{ d = $1; for (i = 2; i <= NF; i++) { print d; d = d "/" $i } }' "$work/files" | sort -u >"$work/folders"

# The presets with their folders; the legs with their steps; the labels; the tests.
awk '/"buildPresets"/ { exit }
     /"name":/ { name = $0; gsub(/.*"name": *"|".*/, "", name) }
     /"binaryDir":/ { dir = $0; gsub(/.*\$\{sourceDir\}\/|".*/, "", dir); print name, dir }' CMakePresets.json >"$work/presets"
sed -n '/^legs=(/,/^)/s/^ *"\(.*\)"$/\1/p' scripts/test >"$work/legs"
sed -n 's/^kinds = {\(.*\)}$/\1/p' tests/scripts/labels.sh | tr -d '",' | tr ' ' '\n' | grep . >"$work/kinds"
find tests -name CMakeLists.txt -exec cat {} + |
    sed -nE -e 's/.*(add_test\(NAME|torvak_add_test\(|torvak_add_(wayland|kwin)_test\(|torvak_add_a11y_game\() *([A-Za-z0-9_]+).*/\3/p' \
        -e 's/.*add_window_manager_test\(([A-Za-z0-9_]+).*/e2e_\1/p' \
        -e 's/^ *add_screen_test\(([A-Za-z0-9_]+).*/e2e_wmpanel_\1/p' | sort -u >"$work/tests"
for list in presets legs kinds tests; do
    [ -s "$work/$list" ] || { echo "FAIL: no $list found in the tree: the check reads them where they no longer are" >&2; exit 1; }
done
# The folders outside the tree that a document may name by a relative path: where the
# packages land, and an install prefix's.
outside="dist bin games"
declare -A preset_of_dir is_preset is_leg is_step is_kind is_test is_file is_folder
while read -r name dir; do is_preset[$name]=1; preset_of_dir[$dir]=$name; done <"$work/presets"
while read -r leg _ steps; do
    is_leg[$leg]=1
    for step in $steps; do
        is_step[$step]=1
        IFS=: read -r -a parts <<<"$step"
        for part in "${parts[@]}"; do is_step[$part]=1; done
    done
done <"$work/legs"
while read -r k; do is_kind[$k]=1; done <"$work/kinds"
while read -r t; do is_test[$t]=1; done <"$work/tests"
while read -r f; do is_file[$f]=1; done <"$work/files"
while read -r d; do is_folder[$d]=1; is_folder[${d##*/}]=1; done <"$work/folders"
tops=$(sed 's|/.*||' "$work/files" "$work/folders" | sort -u | grep -v '^\.$' | sed 's/\./\\./g' | paste -sd'|')
has() { # list: its words
    case "$1" in
        presets) cut -d' ' -f1 "$work/presets" | paste -sd' ' ;;
        legs) cut -d' ' -f1 "$work/legs" | paste -sd' ' ;;
        steps) printf '%s\n' "${!is_step[@]}" | LC_ALL=C sort | paste -sd' ' ;;
        kinds) paste -sd' ' "$work/kinds" ;;
    esac
}

# Every word a document names, one a line: DOCUMENT LINE CODE WHAT WORD, CODE 1 inside a fenced
# block. WHAT: path (from a folder at the top of the tree), folder (a `word/` of the prose),
# preset, leg, step, label, test, count, placeholder.
for doc in "${documents[@]}"; do
    awk -v doc="$doc" -v tops="$tops" -v sq="'" '
    BEGIN { code = 0 }
    function emit(what, word) { print doc, FNR, code, what, word }
    # Each match of re in s, with what the match begins with of lead taken off.
    function each(s, re, what, lead,    w) {
        while (match(s, re)) {
            w = substr(s, RSTART, RLENGTH)
            s = substr(s, RSTART + RLENGTH)
            sub(lead, "", w)
            emit(what, w)
        }
    }
    /^```/ { code = !code; next }
    {
        line = $0
        each(line, "(^|[^A-Za-z0-9_.~/$-])(" tops ")(/[A-Za-z0-9_.+~-]*)+", "path", "^[^A-Za-z0-9_.]")
        each(line, "--preset[ =][A-Za-z0-9_-]+", "preset", "^--preset[ =]")
        each(line, "-L +" sq "?[A-Za-z0-9_|]+", "label", "^-L +" sq "?")
        each(line, "-R +" sq "?\\^?[A-Za-z0-9_]+\\$?" sq "?( |$)", "test", "^-R +")
        each(line, "=\\.\\.\\.([^.]|$)", "placeholder", "^")
        if (code) {
            # scripts/test LEG... [--without WORD]...: up to a comment.
            s = line
            sub(/#.*/, "", s)
            if (match(s, "scripts/test( +[^ ]+)*")) {
                n = split(substr(s, RSTART + 12, RLENGTH - 12), words, " ")
                for (i = 1; i <= n; i++) {
                    if (words[i] == "--without") { emit("step", words[++i]); continue }
                    if (words[i] ~ /^--without=/) { w = words[i]; sub(/^--without=/, "", w); emit("step", w); continue }
                    if (words[i] ~ /^-/ || words[i] ~ /[^a-z0-9]/) break
                    emit("leg", words[i])
                }
            }
            next
        }
        each(line, "`[a-z]+:[a-z]+`", "step", "")
        each(line, "`[a-z0-9]+` leg", "leg", "")
        each(line, "(the|a) `[a-z0-9-]+` preset", "preset", "^(the|a) ")
        each(line, "`(e2e|test)_[a-z0-9_]+`", "test", "")
        each(line, "`[A-Za-z0-9_.-]+(/[A-Za-z0-9_.-]+)*/`", "folder", "")
        # Counts that every new test, case or check changes.
        each(line, "(^|[^A-Za-z0-9.,])([0-9]+|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|[a-z]+teen|[a-z]+ty) ([a-z-]+ )?(tests|test cases|cases|checks|legs)([^A-Za-z]|$)", "count", "^[^A-Za-z0-9]")
        each(line, "[0-9]+ (are|were) registered", "count", "")
        each(line, "[Bb]oth legs", "count", "")
    }' "$doc"
done >"$work/words"

while read -r doc line code what word; do
    at="$doc:$line"
    word=${word//\`/}
    case "$what" in
        path)
            word=${word%.}
            word=${word%/}
            [ -n "${is_file[$word]:-}" ] || [ -n "${is_folder[$word]:-}" ] || [ -d "$word" ] ||
                fail "$at names $word, which the tree does not have$(d=$(dirname "$word"); [ -d "$d" ] && printf ' (%s/ holds: %s)' "$d" "$(ls "$d" | paste -sd' ')")"
            ;;
        folder)
            word=${word%/}
            case "$word" in /* | '~'* | '$'* | .*) continue ;; esac
            [ -n "${is_folder[$word]:-}" ] || [ -n "${preset_of_dir[$word]:-}" ] || [[ " $outside " == *" $word "* ]] ||
                fail "$at names the folder $word/, which is neither a folder of the tree nor a preset's build ($(cut -d' ' -f2 "$work/presets" | paste -sd' ')) nor one of: $outside"
            ;;
        preset)
            word=${word#the }; word=${word% preset}
            [ -n "${is_preset[$word]:-}" ] || fail "$at names the preset $word; CMakePresets.json has: $(has presets)"
            ;;
        leg)
            word=${word% leg}
            [ -n "${is_leg[$word]:-}" ] || fail "$at names the leg $word; scripts/test has: $(has legs)"
            ;;
        step)
            # root:root is an owner, not a step: a pair is a step's when either half is.
            [[ "$word" != *:* ]] || [ -n "${is_step[${word%%:*}]:-}" ] || [ -n "${is_step[${word#*:}]:-}" ] || continue
            [ -n "${is_step[$word]:-}" ] || fail "$at names the step $word; scripts/test's legs have: $(has steps)"
            ;;
        label)
            IFS='|' read -r -a labels <<<"${word//\'/}"
            for label in "${labels[@]}"; do
                [ -n "${is_kind[$label]:-}" ] || fail "$at names the label $label; the labels are: $(has kinds)"
            done
            ;;
        test)
            word=${word//\'/}; word=${word#^}; word=${word%\$}
            [ -n "${is_test[$word]:-}" ] || fail "$at names the test $word, which no CMakeLists.txt under tests/ registers"
            ;;
        count)
            word=${word%[^A-Za-z]}
            fail "$at gives a count that changes with every commit (\"$word\"): say what is counted (\"every test registered for Windows\")"
            ;;
        placeholder)
            fail "$at: \"$word\" pasted as written sets a value of three dots: write a real value or a name the reader replaces"
            ;;
    esac
done <"$work/words"

# The tables that list all of a kind, both ways: the presets in docs/testing.md's "Builds"
# with their folders, its labels in "Kinds of test", its legs in "Legs"; the README's kinds.
table() { # document section: the first word in backticks of each row's first two cells
    awk -v section="$2" '/^## / { inside = ($0 == "## " section) } inside && /^\| `/' "$1" |
        awk -F'|' '{ a = $2; b = $3; sub(/^[^`]*`/, "", a); sub(/`.*/, "", a); sub(/^[^`]*`/, "", b); sub(/`.*/, "", b); print a, b }'
}
both_ways() { # what document section list: the table's first cells against the list
    local name
    for name in $(table "$2" "$3" | cut -d' ' -f1); do
        [[ " $4 " == *" $name "* ]] || fail "$2's table \"$3\" lists the $1 $name; the tree has: $4"
    done
    for name in $4; do
        table "$2" "$3" | cut -d' ' -f1 | grep -qxF "$name" || fail "$2's table \"$3\" lacks the $1 $name"
    done
}
if [ -f docs/testing.md ]; then
    both_ways preset docs/testing.md Builds "$(has presets)"
    both_ways label docs/testing.md "Kinds of test" "$(has kinds)"
    both_ways leg docs/testing.md Legs "$(has legs)"
    while read -r name dir; do
        want=$(awk -v n="$name" '$1 == n { print $2 }' "$work/presets")
        [ -z "$want" ] || [ "${dir%/}" = "$want" ] ||
            fail "docs/testing.md's table \"Builds\" gives the preset $name the folder $dir; CMakePresets.json: $want/"
    done < <(table docs/testing.md Builds)
fi
if [ -f README.md ]; then
    kinds=$(sed -n 's/.*one kind: \([a-z, ]*\).*/\1/p' README.md | tr -d ',')
    [ "$(tr ' ' '\n' <<<"$kinds" | grep . | sort | paste -sd' ')" = "$(sort "$work/kinds" | paste -sd' ')" ] ||
        fail "README.md's kinds of test ($kinds) are not the labels: $(has kinds)"
fi

# Every folder down to two levels is on docs/design.md's map: named from the top (`tests/e2e/`),
# or by its own name on a line that names its parent's (`tests/e2e/`, `art/`).
if [ -f docs/design.md ]; then
    while read -r folder; do
        [ "${folder//[^\/]/}" = "" ] || [ "${folder//[^\/]/}" = / ] || continue
        grep -qF "\`$folder/" docs/design.md && continue
        parent=${folder%/*}
        [ "$parent" != "$folder" ] &&
            grep -F "\`$parent/" docs/design.md | grep -qF "\`${folder##*/}/\`" && continue
        fail "docs/design.md's map does not name the folder $folder/ (nor its name beside \`$parent/\`); it holds: $(ls "$folder" | head -8 | paste -sd' ')"
    done <"$work/folders"
fi

[ "$failed" = 0 ] || exit 1
[ -z "$tree_only" ] || exit 0

# Each fault planted in a copy of the tree must fail the check with its line; a count in a
# code block's output must not. document @ sed script @ a line of the failure ("-": passes)
cp_tree() { # destination
    mkdir -p "$1"
    tar -C "$src" -cf - -T "$work/files" | tar -C "$1" -xf -
}
plants=(
    "docs/testing.md@s/^| \`sanitizers\` |/| \`asan\` |/@docs/testing.md's table \"Builds\" lists the preset asan"
    "docs/windows.md@s/cmake --preset windows \&\&/cmake --preset win64 \&\&/@names the preset win64"
    "docs/design.md@s|\`tests/windows/\`|\`tests/win32/\`|@names tests/win32, which the tree does not have"
    "README.md@0,/scripts\/run/s/scripts\/run/scripts\/play/@names scripts/play, which the tree does not have"
    "docs/windows.md@s/registered for Windows/(48 tests)/@gives a count that changes with every commit (\"48 tests\")"
    "docs/packaging.md@s/on every leg/on all four legs/@gives a count that changes with every commit"
    "docs/testing.md@s/^scripts\/test windows /scripts\/test win /@names the leg win;"
    "docs/windows.md@s/\`game:windows\`/\`play:windows\`/@names the step play:windows"
    "README.md@s/-L unit /-L units /@names the label units;"
    "docs/testing.md@s/^| \`screenreader\` |/| \`orca\` |/@lists the label orca"
    "docs/desktops.md@s/\`e2e_weston\`/\`e2e_westen\`/@names the test e2e_westen,"
    "docs/testing.md@s/--without sanitizers /--without sanitisers /@names the step sanitisers"
    "docs/testing.md@s/\`TORVAK_ROOTS\`/\`TORVAK_ROOTS=...\`/@sets a value of three dots"
    "docs/testing.md@/^ctest --test-dir build -L unit/a 100% tests passed, 0 tests failed out of 48@-"
)
for row in "${plants[@]}"; do
    IFS=@ read -r doc script want <<<"$row"
    rm -rf "$work/plant"
    cp_tree "$work/plant"
    sed -i "$script" "$work/plant/$doc"
    ! cmp -s "$src/$doc" "$work/plant/$doc" || { fail "the fault \"$script\" found nothing to change in $doc"; continue; }
    got=0
    bash "${BASH_SOURCE[0]}" --tree-only "$work/plant" >"$work/out" 2>&1 || got=$?
    if [ "$want" = - ]; then
        [ "$got" = 0 ] || fail "$doc with \"$script\" fails the check: $(cat "$work/out")"
    else
        [ "$got" = 1 ] && grep -qF -- "$want" "$work/out" || fail "$doc with \"$script\" ended with $got without \"$want\": $(cat "$work/out")"
    fi
done
# A folder new to the tree must be put on the map.
rm -rf "$work/plant"
cp_tree "$work/plant"
mkdir "$work/plant/tests/replay" && touch "$work/plant/tests/replay/CMakeLists.txt"
got=0
bash "${BASH_SOURCE[0]}" --tree-only "$work/plant" >"$work/out" 2>&1 || got=$?
[ "$got" = 1 ] && grep -qF "map does not name the folder tests/replay/" "$work/out" ||
    fail "a new folder tests/replay/ ended the check with $got: $(cat "$work/out")"

[ "$failed" = 0 ] || exit 1
echo "documents: every preset, path, leg, step, label and test named is the tree's; every folder is on the map; no stale counts"
