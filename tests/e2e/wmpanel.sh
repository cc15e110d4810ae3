#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under a window manager (openbox, or GNOME's and KDE's given on the command
# line) with a panel at the bottom that reserves its height from the work area: the window's
# frame, title bar included, fills the work area within a pixel; a change of the panel's
# height fits it again; a move and resize by the user are kept until then; the window
# manager's close ends the program with exit code 0.
# Run under: xserver.sh -s "-screen 0 WIDTHxHEIGHTx24" wmpanel.sh PROGRAM WMCLOSE STRUTPANEL [WINDOW-MANAGER...]
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"
source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"
start_desktop 30

start_program
check_title
eventually fits_work_area || fail "frame at $(frame_geometry), not on the work area $(work_area) ($(placement))"

# The table is drawn in the client area, below the title bar, whole and scaled to the screen.
read -r x0 y0 client_width client_height < <(client_geometry)
(( y0 > 0 )) || fail "no title bar above the client area"
# Drawn again at the size the window was given.
framed() {
    check_table framed "$x0" "$y0" "$client_width" "$client_height"
    [ "$(pixel framed 5 $((screen_height - 5)))" = 64,64,64 ] || fail "the panel is not at the bottom of the screen"
}
shot_until framed framed
keep_shot framed "${window_manager[0]##*/}-${screen_width}x$screen_height"

# A taller panel: the window follows the new work area.
set_panel 60
eventually fits_work_area || fail "frame at $(frame_geometry) after the panel grew, not on $(work_area) ($(placement))"

# The user moves and resizes it; that stays while the work area stays. Asked as a pager asks,
# which every window manager takes as the user's; a window manager that took the window
# filling the work area for maximized (KWin does) is first asked to take that back. A busy
# window manager may still be placing the window for the new work area and put it back
# there over the move, or restore it from maximized after the move: asked again until seen.
unmaximized() { ! xprop -id "$window" _NET_WM_STATE | grep -q '_NET_WM_STATE_MAXIMIZED'; }
moved() { [ "$(client_geometry)" = "100 100 800 600" ]; }
move() {
    wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
    eventually_within 10 unmaximized || return 1
    wmctrl -i -r "$window" -e 0,100,100,800,600
    eventually_within 10 moved
}
eventually_within 120 move || fail "the window manager did not move the window: $(client_geometry) ($(placement))"
# Nothing is to change: the window manager and the program are given a moment to undo it.
sleep 1
moved || fail "the user's move was undone: $(client_geometry)"

# Another height for the panel: placed again.
set_panel 40
eventually fits_work_area || fail "frame at $(frame_geometry) after the panel changed, not on $(work_area) ($(placement))"

# Closed by the window manager, as its close button does.
wmctrl -i -c "$window"
expect_success "the window manager closed the window"
echo "wmpanel: ok"
