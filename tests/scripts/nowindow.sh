#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program where it can open no window, as a user over ssh or with a mistyped platform
# meets it: one line on standard error that names what was tried, exit 1 without a display
# and 2 for a platform that isn't installed, never Qt's fatal error and its core dump, not
# even where Qt's warnings or criticals are made fatal; where
# the platform fails for another reason, Qt's own lines and then one that says how to see
# why. And where a window can be opened, Qt's own options and fallbacks work as before:
# offscreen, and, when run on an X server (DISPLAY set, xdotool there), "wayland;xcb"
# falling back to X11. On Windows (second argument "windows", the program run through Wine)
# what applies there: a platform that isn't installed, and Qt's headless platform.
# Usage: nowindow.sh PROGRAM [windows]
set -euo pipefail
program=$1
target=${2:-linux}
x_display=${DISPLAY:-}
work=$(mktemp -d)
out=$work/out err=$work/err
pid=
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# Runs the program with the environment given and no display but what it names; sets code.
run() {
    code=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
        XDG_RUNTIME_DIR="$work" "$@" >"$out" 2>"$err" </dev/null || code=$?
}

# expected code, the words the line must hold (one argument, '|' between them), then the run.
expect() {
    local expected=$1 words=$2
    shift 2
    run "$@"
    local what="${*}"
    [ "$code" = "$expected" ] || fail "$what: exit $code, not $expected: $(cat "$err")"
    [ "$(wc -l <"$err")" = 1 ] || fail "$what: not one line on standard error: $(cat "$err")"
    [ ! -s "$out" ] || fail "$what: writes to standard output: $(cat "$out")"
    grep -q '^torvak_P: ' "$err" || fail "$what: the line doesn't name the program: $(cat "$err")"
    grep -q -i 'reinstall' "$err" && fail "$what: gives Qt's advice to reinstall"
    local word
    IFS='|' read -r -a wanted <<<"$words"
    for word in "${wanted[@]}"; do
        grep -q -F -- "$word" "$err" || fail "$what: the line doesn't say \"$word\": $(cat "$err")"
    done
}

# Windows always has a desktop to open a window on: only a platform's name can be wrong.
if [ "$target" = windows ]; then
    for fatal in "" QT_FATAL_WARNINGS=1 QT_FATAL_CRITICALS=1; do
        expect 2 "'waylnd'|windows|offscreen|minimal|--help" $fatal "$program" -platform waylnd
        expect 2 "'nosuch'|windows|--help" $fatal QT_QPA_PLATFORM=nosuch "$program"
    done
    # Wine takes a few seconds to start a program the first time.
    run timeout 10 "$program" -platform offscreen
    [ "$code" = 124 ] || fail "-platform offscreen ended by itself with $code: $(cat "$err")"
    grep -q '^torvak_P: ' "$err" && fail "-platform offscreen: $(cat "$err")"
    [ "$failed" = 0 ] && echo "no window: ok"
    exit "$failed"
fi

# As Qt starts, and where it would abort at the first warning or critical: Qt says why the
# platform fails in those.
for fatal in "" QT_FATAL_WARNINGS=1 QT_FATAL_CRITICALS=1; do
    # No display at all: X11 is Qt's default here.
    expect 1 "DISPLAY is not set|graphical session" $fatal "$program"
    # A display named but not there, from the environment or from Qt's own option.
    expect 1 "no X display at ':4711'|graphical session" $fatal DISPLAY=:4711 "$program"
    expect 1 "no X display at ':4712'" $fatal DISPLAY=:4711 "$program" -display :4712
    # Wayland first, then X11: both places tried are named.
    expect 1 "no Wayland compositor at '$work/wayland-9'|DISPLAY is not set|graphical session" \
        $fatal QT_QPA_PLATFORM='wayland;xcb' WAYLAND_DISPLAY=wayland-9 "$program"
    # A platform name that isn't installed: the name, what is, and the help.
    expect 2 "'waylnd'|xcb|offscreen|wayland|--help" $fatal "$program" -platform waylnd
    expect 2 "'nosuch'|xcb|--help" $fatal QT_QPA_PLATFORM=nosuch "$program"
    # Even where a display would be there: the name is the fault.
    expect 2 "'waylnd'" $fatal QT_QPA_PLATFORM='waylnd;xcb' DISPLAY=:4711 "$program"
done

# Asked for, Qt's own account comes first, the line last.
run QT_DEBUG_PLUGINS=1 "$program"
[ "$code" = 1 ] || fail "with QT_DEBUG_PLUGINS: exit $code, not 1"
grep -q 'could not connect to display' "$err" || fail "with QT_DEBUG_PLUGINS Qt's account is missing: $(cat "$err")"
tail -n 1 "$err" | grep -q "^torvak_P: can't open a window" || fail "with QT_DEBUG_PLUGINS the line is not last: $(tail -n 3 "$err")"

# A library of the X11 plugin that can't be loaded, with a display there: the line says the
# platform could not start and how to see why, after Qt's own lines, not that there is no display.
broken=$work/broken
mkdir "$broken"
: >"$broken/libxcb-icccm.so.4"
run DISPLAY="${x_display:-:4711}" LD_LIBRARY_PATH="$broken${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" "$program"
[ "$code" = 1 ] || fail "with a library missing: exit $code, not 1: $(cat "$err")"
tail -n 1 "$err" | grep -q -F "torvak_P: can't open a window: platform 'xcb' could not start; run with QT_DEBUG_PLUGINS=1 to see why" \
    || fail "with a library missing the line doesn't say the platform could not start: $(cat "$err")"
grep -q 'Could not load the Qt platform plugin "xcb"' "$err" || fail "with a library missing Qt's own lines are dropped: $(cat "$err")"
grep -q -i -e 'reinstall' -e 'no X display' "$err" && fail "with a library missing: $(cat "$err")"

# Qt's headless platform opens its window as before and runs until ended.
run timeout 3 "$program" -platform offscreen
[ "$code" = 124 ] || fail "-platform offscreen ended by itself with $code: $(cat "$err")"
grep -q '^torvak_P: ' "$err" && fail "-platform offscreen: $(cat "$err")"

if [ -n "$x_display" ] && command -v xdotool >/dev/null; then
    # Wayland isn't there, X11 is: Qt falls back, and says so as it always did.
    env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET XDG_RUNTIME_DIR="$work" DISPLAY="$x_display" \
        QT_QPA_PLATFORM='wayland;xcb' "$program" >"$out" 2>"$err" </dev/null &
    pid=$!
    window=
    deadline=$((SECONDS + 60))
    while ((SECONDS < deadline)); do
        window=$(DISPLAY="$x_display" xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$window" ] || fail "'wayland;xcb' opened no window on X11: $(cat "$err")"
    grep -q 'Could not load the Qt platform plugin "wayland' "$err" \
        || fail "'wayland;xcb' held back Qt's word on the failed Wayland platform: $(cat "$err")"
    grep -q '^torvak_P: ' "$err" && fail "'wayland;xcb': $(cat "$err")"
else
    echo "nowindow: no X server, the fallback to X11 not tried"
fi

[ "$failed" = 0 ] && echo "no window: ok"
exit "$failed"
