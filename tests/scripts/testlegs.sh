#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# testlegs.sh SOURCE_DIR: scripts/test in a copy of its scripts whose heavy parts are stubs (the
# set-up, cmake, ctest, the analysis and scripts/releaseroot, whose prepare fails for the
# releases named in FAIL_ROOTS). Each leg runs its steps; a leg whose root failed to prepare is
# never entered and its line says so; --without and a leg name take only the words the legs'
# table gives.
set -euo pipefail
source_dir=$(realpath "$1")
fail() { echo "FAIL: $*" >&2; failed=1; }
failed=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/tree/scripts" "$work/bin"
cp "$source_dir/scripts/test" "$source_dir/scripts/steps.sh" "$source_dir/scripts/common.sh" \
    "$source_dir/scripts/leg" "$work/tree/scripts/"
# Each stub writes one line to the log for what it was asked.
stub() { # path body
    printf '#!/usr/bin/env bash\n%s\n' "$2" >"$1"
    chmod 755 "$1"
}
stub "$work/tree/scripts/setup" 'echo "setup $*" >>"$STUB_LOG"'
stub "$work/tree/scripts/analyse" 'echo "analyse $*" >>"$STUB_LOG"'
stub "$work/tree/scripts/format" 'echo "format $*" >>"$STUB_LOG"'
stub "$work/tree/scripts/releaseroot" '
case "$2" in
    prepare)
        echo "releaseroot: preparing $1"
        echo "prepared $*" >>"$STUB_LOG"
        [[ " $FAIL_ROOTS " != *" $1 "* ]] || { echo "releaseroot: planted failure"; exit 3; } ;;
    *) echo "entered $*" >>"$STUB_LOG" ;;
esac'
for tool in cmake ctest; do stub "$work/bin/$tool" "echo \"$tool \$*\" >>\"\$STUB_LOG\""; done
# The same with a leg added to the table, whose steps --without must know without being told.
cp -a "$work/tree" "$work/added"
sed -i '/^legs=(/a\    "extra     -              build:extra test:extra"' "$work/added/scripts/test"
grep -q '"extra ' "$work/added/scripts/test" || { echo "FAIL: the legs' table was not found to add a leg to" >&2; exit 1; }

# tree | arguments | releases whose prepare fails | status | a line of the output |
# in the log | not in the log ("-" for none)
cases=(
    "tree|here debian13|trixie|1|test: the debian13 leg is not run: its root is not ready (scripts/releaseroot trixie prepare ended with 3)|ctest --test-dir $work/tree/build |entered trixie"
    "tree|here debian13|trixie|1|test: FAILED: the trixie root could not be made or set up (scripts/releaseroot trixie prepare ended with 3)|ctest --test-dir $work/tree/build-asan |entered trixie"
    "tree|debian13|trixie|1|test: the debian13 leg is not run: its root is not ready (scripts/releaseroot trixie prepare ended with 3)|setup |entered trixie"
    "tree|here debian13 testing|trixie|1|releaseroot: planted failure|entered forky scripts/leg build:default test:default analyse aptcycle|entered trixie"
    "tree|debian13 windows|trixie|1|test: the windows leg is not run: its root is not ready (scripts/releaseroot trixie prepare ended with 3)|setup |entered trixie"
    "tree|debian13 windows|-|0|test: the windows leg took|prepared trixie prepare --tests windows|-"
    "tree|here debian13 testing|-|0|test: the testing leg took|entered trixie scripts/leg build:default test:default aptcycle|-"
    "tree|debian13 testing --without aptcycle|-|0|test: the testing leg|entered forky scripts/leg build:default test:default analyse|aptcycle"
    "tree|here --without sanitizers|-|0|test: test:default took|cmake --preset default|sanitizers"
    "tree|here --without test|-|0|test: build:sanitizers|analyse |ctest"
    "tree|--without sanitisers|-|2|test: no step is named by 'sanitisers' (words: |-|setup"
    "tree|here --without san|-|2|test: no step is named by 'san'|-|setup"
    "tree|here --without=|-|2|test: no step is named by ''|-|setup"
    "tree|debian12|-|2|test: no leg 'debian12' (legs: here debian13 windows testing )|-|setup"
    "added|here --without extra|-|0|test: test:sanitizers took|cmake --preset default|extra"
    "added|extra --without build:extra|-|0|test: test:extra|ctest --test-dir $work/added/build-extra |cmake"
)
for row in "${cases[@]}"; do
    IFS='|' read -r tree arguments failing status line held absent <<<"$row"
    read -r -a args <<<"$arguments"
    failing=${failing#-}
    rm -f "$work/log" && touch "$work/log"
    got=0
    PATH="$work/bin:$PATH" STUB_LOG="$work/log" FAIL_ROOTS="$failing" \
        "$work/$tree/scripts/test" "${args[@]}" </dev/null >"$work/out" 2>&1 || got=$?
    what="scripts/test $arguments${failing:+ (failing: $failing)}"
    [ "$got" = "$status" ] || fail "$what ended with $got, not $status: $(cat "$work/out")"
    grep -qF -- "$line" "$work/out" || fail "$what did not say \"$line\": $(cat "$work/out")"
    [ "$held" = - ] || grep -qF -- "$held" "$work/log" || fail "$what did not do \"$held\": $(cat "$work/log")"
    [ "$absent" = - ] || ! grep -qF -- "$absent" "$work/log" || fail "$what did \"$absent\": $(cat "$work/log")"
done

# Each leg runs the steps docs/testing.md gives it, in that order, whether on this system (its
# steps' times) or in its root (scripts/leg's arguments): a step dropped from the table fails.
leg_steps=(
    "here|build:default build:sanitizers test:default analyse test:sanitizers"
    "debian13|build:default test:default aptcycle"
    "windows|build:windows test:windows game:windows installer:windows"
    "testing|build:default test:default analyse aptcycle"
)
for row in "${leg_steps[@]}"; do
    IFS='|' read -r leg want <<<"$row"
    rm -f "$work/log" && touch "$work/log"
    got=0
    PATH="$work/bin:$PATH" STUB_LOG="$work/log" FAIL_ROOTS= "$work/tree/scripts/test" "$leg" </dev/null >"$work/out" 2>&1 || got=$?
    ran=$({ sed -n 's/^test: \([^ ]*\) took .*/\1/p' "$work/out" | grep -vx 'set-up' || true
        sed -n 's/^entered [^ ]* scripts\/leg //p' "$work/log"; } | tr '\n' ' ')
    [ "$got" = 0 ] && [ "${ran% }" = "$want" ] || fail "the $leg leg ran \"${ran% }\", not \"$want\" (ended with $got)"
done

# An empty leg name, which the rows' words can't spell.
got=0
PATH="$work/bin:$PATH" STUB_LOG=/dev/null "$work/tree/scripts/test" "" </dev/null >"$work/out" 2>&1 || got=$?
[ "$got" = 2 ] && grep -qF "test: no leg '' (legs: " "$work/out" ||
    fail "scripts/test with an empty leg name ended with $got: $(cat "$work/out")"

# Two legs in one root: it is prepared once, with what both need.
rm -f "$work/log" && touch "$work/log"
PATH="$work/bin:$PATH" STUB_LOG="$work/log" FAIL_ROOTS= "$work/tree/scripts/test" debian13 windows </dev/null >"$work/out" 2>&1 || true
[ "$(grep -c '^prepared trixie' "$work/log")" = 1 ] || fail "the trixie root of two legs was not prepared once: $(cat "$work/log")"

# The words offered are the table's steps and their parts, whatever else the table holds.
words=" $(PATH="$work/bin:$PATH" STUB_LOG=/dev/null "$work/tree/scripts/test" --without sanitisers 2>&1 |
    sed -n "s/.*(words: \(.*\))$/\1/p" || true) "
for word in analyse aptcycle build default sanitizers build:sanitizers test:default; do
    [[ "$words" == *" $word "* ]] || fail "--without did not offer the word $word: $words"
done
[[ "$words" != *" here "* ]] || fail "--without offered a leg's name: $words"

[ "$failed" = 0 ] || exit 1
echo "testlegs: each leg runs its steps; a root that failed to prepare is never entered and its leg says so; --without and leg names take only the table's words"
