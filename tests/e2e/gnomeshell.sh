#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on GNOME Shell on Wayland, headless, with its top bar: the window asks for
# the maximized state, so the shell sizes it to the screen below the top bar; it announces
# its title and the menu entry's id, and the shell, with the menu entry installed, takes the
# window for that entry's; the table inside is whole, scaled by the screen's width or, on a
# screen wider than the layout's shape, by the height the shell gives.
# Usage: gnomeshell.sh PROGRAM WIDTH HEIGHT
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/waylandtest.sh" "$@"

start_gnome_shell

start_wayland_program
check_maximized_toplevel "$width" "$height"

# The shell finds the menu entry by the window's app id: the top bar and the dash show the
# entry's name and icon for it, rather than a bare window.
tracked() { [ "$(compositor gnome-windows)" = $'io.github.torvak.Torvak.desktop\t             T O R V A K  ' ]; }
eventually tracked || fail "GNOME Shell tracks the windows as: $(compositor gnome-windows)"

drawn() {
    # The top bar above the window, black.
    [ "$(pixel table $((width / 2 - 150)) 2)" = 0,0,0 ] || fail "no top bar above the window: $(pixel table $((width / 2 - 150)) 2)"
    check_table table "$x0" "$y0" "$client_width" "$client_height"
}
compositor_shot_until gnome table drawn
keep_shot table "gnome-shell-${width}x$height"
# The shell gives the new window the keyboard: its first button shows that it has the focus.
# Where the width decides, the first button lies where the layout scaled by it puts it.
[ "${TORVAK_E2E_TABLE:-width}" != width ] || check_focus_ring gnome table
alive "after it was drawn"
echo "GNOME Shell $width x $height: ok"
