#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# bench.sh SOURCE_DIR: scripts/bench in a copy of its scripts whose heavy parts are stubs (the
# set-up, cmake, the benchmarks, which print planted figures, and Xvfb). A goal missed ends it
# with 1 and a line naming the goal; an X server that fails to start, a benchmark that fails or
# a game whose reveal pause can't be read end it with 2, before anything is measured on them;
# the benchmarks alone need no X server. Under Wine (stand-in programs logging planted lines)
# it says where the start goes, part by part.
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

# --windows: programs that "load" planted DLLs and log planted lines the way Wine and Qt do when
# asked to, and a window mapped every fifth of a second. The minimal window sets up its font
# database after its window is made, which is no part of showing that window.
mkdir -p "$tree/tests/windows"
stub "$tree/tests/windows/wine.sh" '
name=$(basename "$2" .exe)
if [ -n "$QT_LOGGING_RULES" ]; then
    dll() { echo "$1:0024:trace:loaddll:build_module Loaded L\"Z:\\\\b\\\\$2\" at 0000000140000000: native"; }
    qt() { echo "  $1 qt.qpa.$2: $3"; }
    dll 100.000 "$name.exe"
    dll 100.010 qwindows.dll
    if [ "$name" = torvak_P ]; then
        qt 100.100 fonts "Creating DirectWrite database"
        qt 100.105 fonts "Registering font, english name =  \"Tahoma\""
        qt 100.124 fonts "Populating bitmap font \"MS Sans Serif\""
        qt 100.125 fonts "QWindowsFontEngine \"MS Sans Serif\" -13"
        dll 100.126 qjpeg.dll
        qt 100.130 window "CreateWindowEx: QWidgetWindow(0x1, name=\"Form1Window\")"
        qt 100.330 window "CreateWindowEx: returns QWidgetWindow(0x1)"
        qt 100.362 window "setVisible QPlatformSurface(0x2)"
    else
        qt 100.050 window "CreateWindowEx: QWidgetWindow(0x1, name=\"QWidgetClassWindow\")"
        qt 100.250 window "CreateWindowEx: returns QWidgetWindow(0x1)"
        qt 100.260 fonts "Creating DirectWrite database"
        qt 100.275 fonts "QWindowsFontEngineDirectWrite 11"
        qt 100.280 window "setVisible QPlatformSurface(0x2)"
    fi
    dll 100.400 msimg32.dll
fi >&2
exec sleep 60'
stub "$work/bin/xev" 'while :; do echo "MapNotify event, serial 1"; sleep 0.2; done'
stub "$work/bin/wine" 'echo wine-planted'
stub "$work/bin/wineserver" ':'
printf '%s\n' "$pause" >"$tree/table/torvak_game.cpp"
got=0
RELEASES= RUNS=1 TRACES=1 PATH="$work/bin:$PATH" timeout 120 "$tree/scripts/bench" --windows </dev/null >"$work/out" 2>&1 || got=$?
[ "$got" = 0 ] || [ "$got" = 1 ] || fail "scripts/bench --windows ended with $got: $(cat "$work/out")"
for line in \
    "Wine's loader, the DLLs imported, the application to Qt's platform     10 against     10" \
    "the font database set up (DirectWrite, the bitmap fonts through GDI)     24 against     15" \
    "the window made by Wine (CreateWindowEx)                              200 against    200" \
    "the window made to shown: its controls polished, shown and placed      32 against     15" \
    "from the start to the window shown                                    362 against    280" \
    "font engines: GDI's (bitmap fonts)                                      1 against      0" \
    "DLLs loaded before the window is shown                                  3 against      2" \
    "loaded by torvak_P alone: qjpeg.dll"; do
    grep -qF -- "$line" "$work/out" || fail "scripts/bench --windows did not say \"$line\": $(cat "$work/out")"
done

[ "$failed" = 0 ] || exit 1
echo "bench: a goal missed ends it with 1 and its name, a screen or a figure it can't have with 2; under Wine it says where the start goes"
