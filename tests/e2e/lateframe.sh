#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under a window manager that frames the window late and says nothing of
# the frame: no frame extents, no reparenting then, only the window shifted into a grown
# frame once the window has been shown and painted. The window sees the shift as a move and
# fits the frame it finds onto the screen, title bar included; a move by the user is kept.
# Run under: xserver.sh -s "-screen 0 1280x1024x24" lateframe.sh PROGRAM WMCLOSE LATEFRAME
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"
lateframe=$3

coproc wm { "$lateframe"; }
helpers+=("$wm_PID")
read -r -t 60 -u "${wm[0]}" answer && [ "$answer" = ok ] || fail "the window manager did not start"

start_program
echo decorate >&"${wm[1]}"
read -r -t 60 -u "${wm[0]}" answer && [ "$answer" = decorated ] || fail "the window manager framed no window"

# The window manager's frame: the window's parent, as the X server has it.
frame_geometry() {
    local parent
    parent=$(xwininfo -tree -id "$window" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    [ -n "$parent" ] || return 1
    xwininfo -id "$parent" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}
fills_screen() { [ "$(frame_geometry)" = "0 0 1280 1024" ]; }
eventually fills_screen || fail "frame at $(frame_geometry), not on the screen 0 0 1280 1024"
# Title bar and borders as the window manager draws them: 25 above, 5 on the other sides.
[ "$(client_geometry)" = "5 25 1270 994" ] || fail "client area at $(client_geometry), not inside the frame"
# Drawn again at the size the frame leaves it.
shot_until framed check_cards framed 5 25
keep_shot framed lateframe

# A move by the user afterwards stays where it was put.
xdotool windowmove "$window" 100 120
moved() { [ "$(client_geometry | cut -d' ' -f1,2)" = "100 120" ]; }
eventually moved || fail "the move was not taken: $(client_geometry)"
# Nothing is to change: the program is given a moment in which it could undo the move.
sleep 1
moved || fail "the move was undone: $(client_geometry)"

close_and_expect_success
echo "late frame: ok"
