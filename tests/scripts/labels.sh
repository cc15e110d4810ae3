#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every test of the build is of one kind, so that `ctest -L KIND` runs each kind and all of
# them together run every test; and the kinds mean what they say: `screenreader` is the tests
# that start Orca and no other, `unit` the test programs the build makes of the game's code.
#   labels.sh CTEST BUILD_DIR
set -euo pipefail
"$1" --test-dir "$2" --show-only=json-v1 | python3 -c '
import json, os, sys
kinds = {"unit", "program", "desktop", "screenreader", "package", "scripts"}
build = os.path.realpath(sys.argv[1])
failed = False
def fail(*words):
    global failed
    print("FAIL:", *words, file=sys.stderr)
    failed = True
for test in json.load(sys.stdin)["tests"]:
    labels = next((p["value"] for p in test.get("properties", []) if p["name"] == "LABELS"), [])
    mine = [label for label in labels if label in kinds]
    if len(mine) != 1:
        fail(test["name"], "has the labels", labels or "none", "but needs exactly one of", sorted(kinds))
        continue
    command = test.get("command", [])
    # Orca is started by the game scripts named after it (orcagame.py).
    orca = any(os.path.basename(word).startswith("orca") for word in command)
    if orca != (mine[0] == "screenreader"):
        fail(test["name"], "is labelled", mine[0], "but", "starts Orca" if orca else "starts no screen reader",
             "(screenreader is the tests that start Orca)")
    # A unit test is a test program of the build (test_*, run through the emulator where there is one).
    program = any(os.path.basename(word).startswith("test_") and os.path.realpath(word).startswith(build + os.sep)
                  for word in command)
    if program != (mine[0] == "unit"):
        fail(test["name"], "is labelled", mine[0], "but", "runs a test program of the build" if program else "runs no test program of the build",
             ":", " ".join(command[:3]), "... (unit is the test programs of the code)")
sys.exit(1 if failed else 0)
' "$2"
echo "labels: ok"
