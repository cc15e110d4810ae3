#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The static analysis sees what it is there for: a copy of scripts/analyse and .clang-tidy runs
# over one small unit planted in a sub-folder of toolkit/, compiled with the flags of the real
# toolkit's units. It passes where the findings are silenced in place, lie in code moc wrote
# or are of a check the step leaves out (a property without a change signal), and fails on a
# finding of each tool, in the unit and in its header, and on a tool that fails without one.
#   analyse.sh ROOT BUILD_DIR
set -euo pipefail
root=$(realpath "$1")
build=$(realpath "$2")
for tool in clang-tidy clazy-standalone; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool not installed (scripts/setup clang-tidy clazy installs it)"; exit 77; }
done
[ -f "$build/compile_commands.json" ] || { echo "SKIP: no compile database in $build"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

mkdir -p "$work/scripts" "$work/build" "$work/toolkit/forms" "$work/toolkit/toolkit_autogen"
cp "$root/scripts/analyse" "$root/scripts/common.sh" "$work/scripts/"
cp "$root/.clang-tidy" "$work/"

# The database: the planted units, each with the command of a real toolkit unit.
python3 - "$build/compile_commands.json" "$root/toolkit/" "$work" <<'EOF'
import json, shlex, sys
database, toolkit, work = sys.argv[1:]
model = next(e for e in json.load(open(database))
             if e["file"].startswith(toolkit) and "_autogen" not in e["file"])
arguments = model["arguments"] if "arguments" in model else shlex.split(model["command"])
entries = []
for unit in ("toolkit/forms/planted.cpp", "toolkit/toolkit_autogen/mocs_compilation.cpp"):
    path = f"{work}/{unit}"
    entries.append({"directory": f"{work}/build",
                    "arguments": [path if a == model["file"] else a for a in arguments],
                    "file": path})
json.dump(entries, open(f"{work}/build/compile_commands.json", "w"), indent=1)
EOF

# Code moc might have written: a widening and a property without NOTIFY, never to be reported.
cat >"$work/toolkit/toolkit_autogen/mocs_compilation.cpp" <<'EOF'
#include <QObject>
qint64 Generated(int a, int b) { return a * b; }
class TGenerated : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Size READ Size)
public:
    int Size() const { return 0; }
};
EOF

# what, unit, header, expected exit status, findings due: where and which check, one a line.
expect() {
    local what=$1 unit=$2 header=$3 status=$4 due=$5 got=0
    printf '%s\n' "$unit" >"$work/toolkit/forms/planted.cpp"
    printf '%s\n' "$header" >"$work/toolkit/forms/planted.h"
    bash "$work/scripts/analyse" "$work/build" >"$work/out" 2>&1 || got=$?
    grep -E ': (warning|error): ' "$work/out" | sed -E 's/ (warning|error): .* (\[[^]]*\])$/ \2/' | sort >"$work/found" || true
    printf '%s' "$due" | sort >"$work/due"
    diff -u "$work/due" "$work/found" >"$work/diff" || true
    if [ "$got" != "$status" ] || [ -s "$work/diff" ]; then
        echo "FAIL: $what: exit $got where $status was due" >&2
        sed 's/^/    /' "$work/out" "$work/diff" >&2
        failed=1
    fi
}

unit_head='#include "planted.h"
#include <QObject>'
header() { # a class with a property that has no change signal, as ours; then the lines given
    printf '#pragma once\n#include <QObject>\nclass TPlanted : public QObject\n{\n    Q_OBJECT\n'
    printf '    Q_PROPERTY(int Size READ Size)\npublic:\n    int Size() const { return 0; }\n'
    printf '%s\n' "$@"
    printf '};'
}

# The analyser takes a lambda queued after a branch for a leak inside Qt's header.
expect "clean: its findings silenced in place, in Qt's headers or of a check left out" "$unit_head
#include <QCoreApplication>
// NOLINTNEXTLINE(bugprone-implicit-widening-of-multiplication-result): small enough
qint64 Area(int width, int height) { return width * height; }
const QString Name = QStringLiteral(\"planted\"); // clazy:exclude=non-pod-global-static
void Report(int);
void Queue(bool now, int value)
{
    if (now)
        return Report(value);
    QMetaObject::invokeMethod(QCoreApplication::instance(), [value] { Report(value); }, Qt::QueuedConnection);
}" \
    "$(header)" 0 ""

expect "a finding of each tool, in the unit and in its header" "$unit_head
qint64 Area(int width, int height) { return width * height; }
const QString Name = QStringLiteral(\"planted\");" "$(header 'Q_SIGNALS:' '    virtual void Moved();')" 1 "toolkit/forms/planted.cpp:3:45: [bugprone-implicit-widening-of-multiplication-result]
toolkit/forms/planted.cpp:4:1: [-Wclazy-non-pod-global-static]
toolkit/forms/planted.h:10:5: [-Wclazy-virtual-signal]
"

# A tool that ends in failure without a finding, as one that crashes, still fails the step.
mkdir -p "$work/crashing"
printf '#!/bin/sh\necho "Stack dump:" >&2\nexit 139\n' >"$work/crashing/clazy-standalone"
chmod +x "$work/crashing/clazy-standalone"
PATH="$work/crashing:$PATH" expect "clean code, clazy crashing on it" "$unit_head
int Planted() { return 1; }" "$(header)" 1 ""
grep -q "clazy failed on toolkit/forms/planted.cpp" "$work/out" || { echo "FAIL: the crash is not told" >&2; sed 's/^/    /' "$work/out" >&2; failed=1; }

[ "$failed" -eq 0 ] && echo "analyse: the planted findings fail the step; the silenced ones, those left out and moc's code don't"
exit "$failed"
