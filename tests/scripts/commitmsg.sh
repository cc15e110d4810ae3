#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/commit-msg over a table of messages: what it takes and what it refuses.
set -euo pipefail
hook=$1/scripts/commit-msg
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
long=$(printf 'x%.0s' {1..73})
seventytwo=$(printf 'x%.0s' {1..72})
umlauts="Spieler 2 sieht seine Reihe ganz: Fläche, Größe und Maß $(printf 'ä%.0s' {1..16})"
failures=0
#   expected  message (\n between lines)
cases=(
    "0|Fit the table to the window's height"
    "0|${seventytwo}"
    "0|${umlauts}"
    "0|Subject\n\nThe why, in a body\nof two lines"
    "0|# a comment git strips\nSubject after it"
    "0|Subject\n# Please enter the commit message"
    "1|${long}"
    "1|"
    "1|   "
    "1|Subject\nbody glued to it"
    "1|# only a comment"
)
for row in "${cases[@]}"; do
    expected=${row%%|*}
    message=${row#*|}
    printf '%b\n' "$message" >"$work/msg"
    status=0
    "$hook" "$work/msg" 2>"$work/err" || status=$?
    if [ "$status" != "$expected" ]; then
        echo "FAIL: '$message' ended with $status, not $expected: $(cat "$work/err")" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" = 0 ] || exit 1
echo "commitmsg: every message taken or refused as it should be"
