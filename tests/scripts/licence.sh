#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file says its licence in one of its first lines, as SPDX writes it, so that a
# file copied out of the tree still carries it.
set -euo pipefail
root=$1
cd "$root"
git rev-parse --git-dir >/dev/null 2>&1 || { echo "licence: not a git checkout, nothing to list"; exit 0; }
missing=()
while IFS= read -r file; do
    case "$file" in
        *.cpp | *.h | *.py | *.sh | *.cmake | */CMakeLists.txt | CMakeLists.txt | .ci/run | scripts/*) ;;
        *) continue ;;
    esac
    case "$file" in scripts/*.*) [[ "$file" == *.sh ]] || continue ;; esac
    head -n 3 "$file" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' || missing+=("$file")
done < <(git ls-files)
if [ ${#missing[@]} -gt 0 ]; then
    echo "FAIL: no SPDX licence line in: ${missing[*]}" >&2
    exit 1
fi
echo "licence: every source file names its licence"
