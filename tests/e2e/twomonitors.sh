#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on two monitors side by side, the primary one on the right: the window
# opens on the primary monitor and fills it alone, and the table is scaled by its width, not
# by the width of both.
# Run under: xserver.sh -s "-screen 0 2304x1024x24" twomonitors.sh PROGRAM WMCLOSE
# (The monitors last only while the server does not reset between clients; xserver.sh keeps it from resetting.)
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

xrandr --setmonitor Left 1024/271x768/203+0+0 none >/dev/null
xrandr --setmonitor '*Right' 1280/339x1024/271+1024+0 screen >/dev/null
[ "$(xrandr --listmonitors | grep -c '^ [0-9]')" = 2 ] || fail "no two monitors: $(xrandr --listmonitors)"

start_program
check_title
geometry=$(client_geometry)
[ "$geometry" = "1024 0 1280 1024" ] || fail "window at $geometry, not filling the primary monitor"

shot screen
keep_shot screen two-monitors
check_cards screen 1024 0
close_and_expect_success
echo "two monitors: ok"
