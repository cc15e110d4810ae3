#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# aptcycle.sh PACKAGE.deb WMCLOSE: the package as a player meets it. apt installs it, the
# installed game answers on the command line and opens its table (the start-up test, run on
# the installed program), and apt removes it again without a trace. It changes the system it
# runs on, so scripts/test runs it only in the Debian 13 root, which exists for the tests.
set -euo pipefail
deb=$(realpath "$1")
wmclose=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
program=/usr/games/torvak_P

fail() { echo "aptcycle: $*" >&2; exit 1; }
installed() { dpkg-query -W -f='${Status}' torvak 2>/dev/null | grep -q "install ok installed"; }

installed && fail "torvak is installed already; this needs a system without it"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null ||
    fail "apt could not install $(basename "$deb")"
installed || fail "apt ended well, but torvak is not installed"
version=$(dpkg-deb -f "$deb" Version)
[ "$(dpkg-query -W -f='${Version}' torvak)" = "$version" ] || fail "the installed version is not $version"
# The program names the upstream version, without the release's suffix.
[ "$("$program" --version)" = "Torvak ${version%%+*}" ] || fail "$program --version says $("$program" --version)"
bash "$here/tests/e2e/xserver.sh" -s "-screen 0 1280x1024x24" \
    bash "$here/tests/e2e/startup.sh" "$program" "$wmclose" || fail "the installed game did not open its table as it should"

DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq torvak >/dev/null || fail "apt could not remove torvak"
installed && fail "torvak is still installed after its removal"
[ ! -e "$program" ] || fail "$program is left after the removal"
echo "aptcycle: $(basename "$deb") installed, started and removed"
