#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under a window manager that reports no work area, as the X server nested
# in a Wayland compositor has it: the window asks the window manager to maximize it, and the
# window manager, which knows its panel, puts the whole frame on screen above the panel.
# Run under: xserver.sh -s "-screen 0 1280x1024x24" noworkarea.sh PROGRAM WMCLOSE STRUTPANEL
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"
source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"
start_desktop 30
above_panel=$(work_area)
xprop -root -remove _NET_WORKAREA
[ -z "$(work_area)" ] || fail "the work area is still reported"

start_program
check_title
maximized() { xprop -id "$window" _NET_WM_STATE | grep -q '_NET_WM_STATE_MAXIMIZED_VERT.*_NET_WM_STATE_MAXIMIZED_HORZ\|_NET_WM_STATE_MAXIMIZED_HORZ.*_NET_WM_STATE_MAXIMIZED_VERT'; }
eventually maximized || fail "not maximized: $(xprop -id "$window" _NET_WM_STATE)"
on_screen() { fits_work_area "$above_panel"; }
eventually on_screen || fail "frame at $(frame_geometry), not on $above_panel"

close_and_expect_success
echo "no work area: ok"
