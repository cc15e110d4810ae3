#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/format --check on a copy of the scripts and .clang-format with one file planted:
# a formatted file passes, an unformatted one fails with the command that formats it, and
# that command does; what the builds and moc write is not the code's.
#   format.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
command -v clang-format >/dev/null || { echo "SKIP: clang-format not installed (scripts/setup clang-format installs it)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts"
cp "$source_dir/scripts/format" "$source_dir/scripts/common.sh" "$work/scripts/"
cp "$source_dir/.clang-format" "$work/"
failed=0

formatted='int Twice(int value)
{
    return 2 * value;
}'
unformatted='int Twice(int value) {
  return 2*value;
}'

# where the file lies | its text | exit status due
rows=(
    "toolkit/base/planted.cpp|formatted|0"
    "toolkit/base/planted.cpp|unformatted|1"
    "tests/table/planted.h|unformatted|1"
    "build-play/table/planted.cpp|unformatted|0"
    "table/torvak_autogen/planted.cpp|unformatted|0"
)
for row in "${rows[@]}"; do
    IFS='|' read -r path text due <<<"$row"
    rm -rf "${work:?}"/{toolkit,tests,table,build-play}
    mkdir -p "$work/$(dirname "$path")"
    printf '%s\n' "${!text}" >"$work/$path"
    status=0
    bash "$work/scripts/format" --check >"$work/out" 2>&1 || status=$?
    if [ "$status" != "$due" ]; then
        echo "FAIL: a $text $path: exit $status where $due was due" >&2
        sed 's/^/    /' "$work/out" >&2
        failed=1
        continue
    fi
    [ "$due" = 1 ] || continue
    # The command it names, run where the project lies, makes the check pass.
    command=$(sed -n 's/^format: to format them: \(.*[^ ]\) *(or scripts\/format for every file)$/\1/p' "$work/out")
    if [ "$command" != "clang-format -i $path" ]; then
        echo "FAIL: a $text $path: the command named is '$command'" >&2
        sed 's/^/    /' "$work/out" >&2
        failed=1
        continue
    fi
    (cd "$work" && $command)
    bash "$work/scripts/format" --check >"$work/out" 2>&1 || { echo "FAIL: $path still unformatted after '$command'" >&2; sed 's/^/    /' "$work/out" >&2; failed=1; }
    [ "$(cat "$work/$path")" = "$formatted" ] || { echo "FAIL: '$command' wrote: $(cat "$work/$path")" >&2; failed=1; }
done

# A tool that fails is no pass, and is told.
mkdir -p "$work/toolkit/base"
printf '%s\n' "$formatted" >"$work/toolkit/base/planted.cpp"
printf 'Planted: 1\n' >>"$work/.clang-format"
if bash "$work/scripts/format" --check >"$work/out" 2>&1; then
    echo "FAIL: an unreadable .clang-format passes" >&2
    failed=1
elif ! grep -q "clang-format failed on toolkit/base/planted.cpp" "$work/out"; then
    echo "FAIL: the tool's failure is not told:" >&2
    sed 's/^/    /' "$work/out" >&2
    failed=1
fi

[ "$failed" -eq 0 ] && echo "format: ok"
