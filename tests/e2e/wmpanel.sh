#!/usr/bin/env bash
# The real program under a window manager (openbox) with a panel at the bottom that reserves
# its height from the work area: the window's frame, title bar included, fills the work
# area within a pixel; a change of the panel's height fits it again; a move and resize by
# the user are kept until then; the window manager's close ends the program with exit code 0.
# Run under: xvfb-run -a -s "-screen 0 WIDTHxHEIGHTx24" wmpanel.sh PROGRAM WMCLOSE STRUTPANEL
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"
strutpanel=$3
read -r screen_width screen_height < <(xdpyinfo | awk '/dimensions:/ {sub("x", " ", $2); print $2}')

openbox --config-file /dev/null >/dev/null 2>&1 &
helpers+=($!)
has_window_manager() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
eventually has_window_manager || fail "openbox did not start"

coproc panel { "$strutpanel" 30; }
helpers+=("$panel_PID")
read -r -t 5 -u "${panel[0]}" answer && [ "$answer" = ok ] || fail "the panel did not start"

work_area() { xprop -root _NET_WORKAREA | sed -n 's/^_NET_WORKAREA(CARDINAL) = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\).*/\1 \2 \3 \4/p'; }
expected_area=
is_work_area() { [ "$(work_area)" = "$expected_area" ]; }
# Waits until the window manager reports the work area a panel of this height leaves.
await_work_area() {
    expected_area="0 0 $screen_width $((screen_height - $1))"
    eventually is_work_area || fail "work area $(work_area), not $expected_area"
}
set_panel() {
    echo "$1" >&"${panel[1]}"
    read -r -t 5 -u "${panel[0]}" answer && [ "$answer" = ok ] || fail "the panel did not take height $1"
    await_work_area "$1"
}
await_work_area 30

# The frame's outer bounds: the client area grown by the extents the window manager reports.
frame_geometry() {
    local x y w h l r t b
    read -r x y w h < <(client_geometry)
    read -r l r t b < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p')
    [ -n "$b" ] || return 1
    echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}
# Each edge of the frame within a pixel of the work area's.
fits_work_area() {
    local frame area i
    read -r -a frame < <(frame_geometry) || return 1
    read -r -a area < <(work_area)
    for i in 0 1; do
        (( frame[i] - area[i] <= 1 && area[i] - frame[i] <= 1 )) || return 1
        (( frame[i] + frame[i + 2] - area[i] - area[i + 2] <= 1 && area[i] + area[i + 2] - frame[i] - frame[i + 2] <= 1 )) || return 1
    done
}

start_program
check_title
eventually fits_work_area || fail "frame at $(frame_geometry), not on the work area $(work_area)"

# The table is drawn in the client area, below the title bar, scaled by the screen width.
read -r x0 y0 _ < <(client_geometry)
(( y0 > 0 )) || fail "no title bar above the client area"
shot framed
keep_shot framed "openbox-${screen_width}x$screen_height"
check_cards framed "$x0" "$y0"
[ "$(pixel framed 5 $((screen_height - 5)))" = 64,64,64 ] || fail "the panel is not at the bottom of the screen"

# A taller panel: the window follows the new work area.
set_panel 60
eventually fits_work_area || fail "frame at $(frame_geometry) after the panel grew, not on $(work_area)"

# The user moves and resizes it; that stays while the work area stays.
xdotool windowmove "$window" 100 100 windowsize "$window" 800 600
moved() { [ "$(client_geometry)" = "100 100 800 600" ]; }
eventually moved || fail "the window manager did not move the window: $(client_geometry)"
sleep 1
moved || fail "the user's move was undone: $(client_geometry)"

# Another height for the panel: placed again.
set_panel 40
eventually fits_work_area || fail "frame at $(frame_geometry) after the panel changed, not on $(work_area)"

# Closed by the window manager, as its close button does.
wmctrl -i -c "$window"
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "still running after the window manager closed the window"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "exit code $status"
echo "wmpanel: ok"
