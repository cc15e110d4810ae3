#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on Wayland: weston, headless, with its desktop shell and the shell's panel
# along the top. The window asks for the maximized state, so the compositor places it below
# the panel, filling the rest of the screen, every part of it on screen; it announces the
# menu entry's id; the table inside is scaled by the screen's width. The compositor's own
# report of its scene says where the window lies; a screenshot shows what it draws.
# Usage: weston.sh PROGRAM WIDTH HEIGHT
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/waylandtest.sh" "$@"

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=torvak-$$
unset DISPLAY
# --debug lets the scene be read and screenshots be taken; the pixman renderer draws them.
weston --backend=headless-backend.so --use-pixman --width="$width" --height="$height" \
    --socket="$WAYLAND_DISPLAY" --idle-time=0 --debug --log="$work/weston.log" &
helpers+=($!)

scene() { timeout 30 weston-debug scene-graph 2>/dev/null; }
# The position line of the view whose heading matches, as left top right bottom.
view_position() {
    scene | awk -v what="$1" 'index($0, what) {found = 1; next} found && /position:/ {gsub(/[(),>-]/, " "); print $2, $3, $4, $5; exit}'
}
# The panel's view can be in the scene before the panel has a size, with a bottom of 0.
panel_bottom=0
has_panel() {
    local _
    read -r _ _ _ panel_bottom < <(view_position 'panel for output') || true
    (( ${panel_bottom:-0} > 0 ))
}
eventually has_panel || fail "weston's panel did not come up: $(tail -n 5 "$work/weston.log")"

start_wayland_program
title="top-level window '             T O R V A K  ' of"
has_window() { alive "before its window showed"; [ -n "$(view_position "$title")" ]; }
eventually has_window || fail "no window titled \"             T O R V A K  \" in weston's scene"
check_app_id

# Maximized: the frame spans the screen below the panel.
placed() { [ "$(view_position "$title")" = "0 $panel_bottom $width $height" ]; }
eventually placed || fail "window at $(view_position "$title"), not 0 $panel_bottom $width $height"

# The client area is the part of the window that the program declares opaque.
read -r x0 y0 _ < <(scene | awk -v what="$title" 'index($0, what) {found = 1; next} found && /opaque:/ {gsub(/[(),>:-]/, " "); print $2, $3; exit}')
[ -n "${y0:-}" ] || fail "no client area reported"
(( y0 > panel_bottom )) || fail "no title bar above the client area"

weston_shot() {
    rm -f "$work"/wayland-screenshot-*.png "$work/table.rgb"
    (cd "$work" && timeout 60 weston-screenshooter) || fail "no screenshot"
    mv "$work"/wayland-screenshot-*.png "$work/table.png"
}
shoot_until weston_shot check_cards table "$x0" "$y0"
keep_shot table "weston-${width}x$height"
echo "weston $width x $height: ok"
