#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every test of the build is of one kind, so that `ctest -L KIND` runs each kind and all of
# them together run every test.
#   labels.sh CTEST BUILD_DIR
set -euo pipefail
"$1" --test-dir "$2" --show-only=json-v1 | python3 -c '
import json, sys
kinds = {"unit", "program", "desktop", "screenreader", "package", "scripts"}
failed = False
for test in json.load(sys.stdin)["tests"]:
    labels = next((p["value"] for p in test.get("properties", []) if p["name"] == "LABELS"), [])
    mine = [label for label in labels if label in kinds]
    if len(mine) != 1:
        print("FAIL:", test["name"], "has the labels", labels or "none", "but needs exactly one of", sorted(kinds), file=sys.stderr)
        failed = True
sys.exit(1 if failed else 0)
'
echo "labels: ok"
