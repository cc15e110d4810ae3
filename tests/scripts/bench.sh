#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# bench.sh SOURCE_DIR: scripts/bench in a copy of its scripts whose heavy parts are stubs (the
# set-up, cmake, the benchmarks, which print planted figures, and Xvfb). A goal missed ends it
# with 1 and a line naming the goal; an X server that fails to start, a benchmark that fails or
# a game whose reveal pause can't be read end it with 2, before anything is measured on them;
# the benchmarks alone need no X server.
set -euo pipefail
source_dir=$(realpath "$1")
fail() { echo "FAIL: $*" >&2; failed=1; }
failed=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

stub() { # path body
    mkdir -p "$(dirname "$1")"
    printf '#!/usr/bin/env bash\n%s\n' "$2" >"$1"
    chmod 755 "$1"
}
tree=$work/tree
mkdir -p "$tree/scripts" "$tree/tests/e2e" "$tree/table"
cp "$source_dir/scripts/bench" "$source_dir/scripts/common.sh" "$tree/scripts/"
cp "$source_dir/tests/e2e/xserver.sh" "$tree/tests/e2e/"
stub "$tree/scripts/setup" ':'
stub "$work/bin/cmake" ':'
# An X server that names a display and waits, or one that ends at once with its complaint.
stub "$work/bin/Xvfb" '
[ -z "$XVFB_FAILS" ] || { echo "planted: no screen for the server" >&2; exit 1; }
echo 97 >&3
exec sleep 60'
# Qt Test's CSV lines: one row each for "tag=value" in FIGURES; BENCH_FAILS ends it with 1.
for exe in bench_maskeddraw bench_tablepaint; do
    stub "$tree/build-bench/benchmarks/$exe" '
[ -z "$BENCH_FAILS" ] || exit 1
for figure in $FIGURES; do
    tag=${figure%=*}
    printf "\"bench\",\"%s\",\"InstructionReads\",%s,%s,1\n" "${tag//_/ }" "${figure#*=}" "${figure#*=}"
done'
done
met="masked_71x96=333 plain_71x96=100 masked_120x185=74 plain_120x185=100 cards_1024=174 empty_1024=100 cards_1920=175 empty_1920=100 cards_3840=159 empty_3840=100"
pause='constexpr int RevealPause = 300;'

# option | figures | Xvfb fails | a benchmark fails | the game's source | status | a line of the output
cases=(
    "--benchmarks|$met|||$pause|0|  71x96      3.33x  (instructions 333 against 100; wall time 3.33x)  goal met"
    "--benchmarks|${met/masked_71x96=333/masked_71x96=500}|||$pause|1|bench: GOAL MISSED: DrawMaskedCard against one plain stretching copy of the same picture, 71x96: 5.00x, the goal at most 4x"
    "--benchmarks|${met/cards_3840=159/cards_3840=301}|||$pause|1|bench: GOAL MISSED: A whole paint of the table with ten face-up cards, against the table with its cards hidden, 3840: 3.01x, the goal at most 3x"
    "--startup|$met|1||$pause|2|xserver: Xvfb ended: planted: no screen for the server"
    "--startup|$met|1||$pause|2|bench: not every figure was measured"
    "|$met|1||$pause|2|xserver: Xvfb ended: planted: no screen for the server"
    "--benchmarks|$met|1||$pause|0|  3840       1.59x"
    "--benchmarks|$met||1|$pause|2|bench: not every figure was measured"
    "--benchmarks|$met|||constexpr int StakeShown = 920;|2|bench: no RevealPause in table/torvak_game.cpp"
)
for row in "${cases[@]}"; do
    IFS='|' read -r option figures xvfb_fails bench_fails source status line <<<"$row"
    printf '%s\n' "$source" >"$tree/table/torvak_game.cpp"
    got=0
    RELEASES= PATH="$work/bin:$PATH" FIGURES="$figures" XVFB_FAILS="$xvfb_fails" BENCH_FAILS="$bench_fails" \
        timeout 60 "$tree/scripts/bench" ${option:+"$option"} </dev/null >"$work/out" 2>&1 || got=$?
    what="scripts/bench $option (${xvfb_fails:+Xvfb failing, }${bench_fails:+a benchmark failing, }$source)"
    [ "$got" = "$status" ] || fail "$what ended with $got, not $status: $(cat "$work/out")"
    grep -qF -- "$line" "$work/out" || fail "$what did not say \"$line\": $(cat "$work/out")"
    [ "$status" = 1 ] || ! grep -q "GOAL MISSED" "$work/out" || fail "$what missed a goal: $(cat "$work/out")"
done

[ "$failed" = 0 ] || exit 1
echo "bench: a goal missed ends it with 1 and its name, a screen or a figure it can't have with 2"
