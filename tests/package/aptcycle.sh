#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# aptcycle.sh [--left-installed] PACKAGE.deb WMCLOSE: the package as a player meets it. apt
# installs it, the installed game answers on the command line and opens its table (the
# start-up test, run on the installed program), and apt removes it again without a trace. It
# changes the system it runs on, so scripts/test runs it only in the release roots, which
# exist for the tests. A package that a stopped cycle left installed is removed first;
# --left-installed plants one (dpkg installs the package before) and expects just that.
set -euo pipefail
planted=0
if [ "${1:-}" = --left-installed ]; then planted=1; shift; fi
deb=$(realpath "$1")
wmclose=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
program=/usr/games/torvak_P

fail() { echo "aptcycle: $*" >&2; exit 1; }
installed() { dpkg-query -W -f='${Status}' torvak 2>/dev/null | grep -q "install ok installed"; }

if [ "$planted" = 1 ]; then
    DEBIAN_FRONTEND=noninteractive dpkg -i "$deb" >/dev/null || fail "dpkg could not install $(basename "$deb") to leave it behind"
fi
if installed; then
    echo "aptcycle: torvak was left installed by an earlier run; removing it first"
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq torvak >/dev/null || fail "apt could not remove the torvak left installed"
elif [ "$planted" = 1 ]; then
    fail "the torvak left installed was not seen"
fi
installed && fail "torvak is still installed after removing what an earlier run left"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null ||
    fail "apt could not install $(basename "$deb")"
installed || fail "apt ended well, but torvak is not installed"
version=$(dpkg-deb -f "$deb" Version)
[ "$(dpkg-query -W -f='${Version}' torvak)" = "$version" ] || fail "the installed version is not $version"
# The program names the upstream version, without the release's suffix.
[ "$("$program" --version)" = "Torvak ${version%%~*}" ] || fail "$program --version says $("$program" --version)"
bash "$here/tests/e2e/xserver.sh" -s "-screen 0 1280x1024x24" \
    bash "$here/tests/e2e/startup.sh" "$program" "$wmclose" || fail "the installed game did not open its table as it should"

DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq torvak >/dev/null || fail "apt could not remove torvak"
installed && fail "torvak is still installed after its removal"
[ ! -e "$program" ] || fail "$program is left after the removal"
echo "aptcycle: $(basename "$deb") installed, started and removed"
