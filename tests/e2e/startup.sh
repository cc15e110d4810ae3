#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a virtual screen of 1280 x 1024 without a window manager: it opens
# titled and filling the screen, shows ten face-down cards in the card shape over the green
# table and the lime bar, and ends with exit code 0 on a window manager's close request.
# Run under: xserver.sh -s "-screen 0 1280x1024x24" startup.sh PROGRAM WMCLOSE
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

start_program
check_title

geometry=$(client_geometry)
[ "$geometry" = "0 0 1280 1024" ] || fail "window at $geometry, not filling the screen"

shot screen
check_cards screen 0 0

bar_y=$(( ($(scale 333) + $(scale 338)) / 2 ))
bar=$(pixel screen $(( ($(scale 752) + $(scale 1002)) / 2 )) "$bar_y")
[ "$bar" = "0,255,0" ] || fail "the bar is $bar, not lime"
[ "$(pixel screen 5 5)" = "$green" ] || fail "the table is not green"

close_and_expect_success
echo "startup: ok"
