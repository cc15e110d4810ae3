#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's command line as a terminal user meets it, without any display: usage and
# version on standard output with success, an unknown option named on standard error with a
# usage error. The version is the changelog's, the one the package carries.
# Usage: commandline.sh PROGRAM CHANGELOG
set -euo pipefail
program=$1
changelog=$2
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# Runs the program with no display of any kind; sets code. A Windows program ends its lines
# with CR LF, as Windows does.
run() {
    code=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" "$@" >"$out" 2>"$err" || code=$?
    sed -i 's/\r$//' "$out" "$err"
}

run --help
[ "$code" = 0 ] || fail "--help exits with $code: $(cat "$err")"
grep -q '^Usage: torvak_P ' "$out" || fail "--help prints no usage: $(cat "$out")"
grep -q -- '--version' "$out" || fail "--help names no --version"
grep -q -- '-platform' "$out" || fail "--help points to no Qt option"
[ ! -s "$err" ] || fail "--help writes to standard error: $(cat "$err")"

version=$(bash "$(dirname "${BASH_SOURCE[0]}")/../../scripts/version" "$changelog")
run --version
[ "$code" = 0 ] || fail "--version exits with $code: $(cat "$err")"
[ "$(cat "$out")" = "Torvak $version" ] || fail "--version prints \"$(cat "$out")\", not \"Torvak $version\""

run --frobnicate
[ "$code" = 2 ] || fail "an unknown option exits with $code, not 2"
[ ! -s "$out" ] || fail "an unknown option writes to standard output: $(cat "$out")"
[ "$(head -n 1 "$err")" = "torvak_P: unknown option or argument '--frobnicate'" ] \
    || fail "an unknown option says: $(cat "$err")"
grep -q -- "--help" "$err" || fail "an unknown option gives no hint at --help"

# Qt's options and their values are left to Qt, not taken for unknown ones.
run -platform offscreen -qwindowtitle x --version
[ "$code" = 0 ] && [ "$(cat "$out")" = "Torvak $version" ] || fail "Qt's options before --version: $code, $(cat "$out")"

[ "$failed" = 0 ] && echo "command line: ok"
exit "$failed"
