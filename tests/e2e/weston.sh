#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on Wayland: weston, headless, with its desktop shell and the shell's panel
# along the top. The window asks for the maximized state, so the compositor places it below
# the panel, filling the rest of the screen, every part of it on screen; it announces the
# menu entry's id; the table inside is whole, scaled by the screen's width or, on a screen
# wider than the layout's shape, by the height the compositor gives the window. The
# compositor's own report of its scene says where the window lies; a screenshot shows what
# it draws.
# WIDTH and HEIGHT are the compositor's pixels, where the scene places the windows; with
# SCALE (weston --scale) the screen and its screenshot have that many times as many.
# Usage: weston.sh PROGRAM WIDTH HEIGHT [SCALE]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/waylandtest.sh" "$@"
output_scale=${4:-1}

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=torvak-$$
unset DISPLAY
# --debug lets the scene be read and screenshots be taken; the pixman renderer draws them.
weston --backend=headless-backend.so --use-pixman --width="$width" --height="$height" --scale="$output_scale" \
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
read -r x0 y0 x1 y1 < <(scene | awk -v what="$title" 'index($0, what) {found = 1; next} found && /opaque:/ {gsub(/[(),>:-]/, " "); print $2, $3, $4, $5; exit}')
[ -n "${y1:-}" ] || fail "no client area reported"
(( y0 > panel_bottom )) || fail "no title bar above the client area"

weston_shot() {
    rm -f "$work"/wayland-screenshot-*.png "$work/table.rgb"
    (cd "$work" && timeout 60 weston-screenshooter) || fail "no screenshot"
    mv "$work"/wayland-screenshot-*.png "$work/table.png"
}
shoot_until weston_shot check_table table $((x0 * output_scale)) $((y0 * output_scale)) $(((x1 - x0) * output_scale)) $(((y1 - y0) * output_scale))
keep_shot table "weston-${width}x$height-$output_scale"
echo "weston $width x $height: ok"
