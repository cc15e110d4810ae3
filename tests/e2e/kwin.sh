#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on KWin on Wayland, KWin's screen a window on a virtual X server: the window
# asks for the maximized state, so KWin sizes it to the screen below the title bar it draws
# itself; it announces its title and the menu entry's id; the table inside is whole, scaled
# by the screen's width or, on a screen wider than the layout's shape, by the height KWin gives.
# Run under: xserver.sh -s "-screen 0 WIDTHxHEIGHTx24" kwin.sh PROGRAM WIDTH HEIGHT
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/waylandtest.sh" "$@"

start_kwin

start_wayland_program
check_maximized_toplevel "$width" "$height"

drawn() {
    # KWin's title bar above the client area, not the table's green.
    [ "$(pixel table 5 $((y0 - 5)))" != "$green" ] || fail "no title bar above the window"
    check_table table "$x0" "$y0" "$client_width" "$client_height"
}
compositor_shot_until kwin table drawn
keep_shot table "kwin-wayland-${width}x$height"
# Where the width decides, the first button lies where the layout scaled by it puts it.
[ "${TORVAK_E2E_TABLE:-width}" != width ] || check_focus_ring kwin table

# KWin's own view of the window, and its close button: a script run inside KWin reports the
# window's frame and the id it found the window's menu entry by, then closes the window.
cat >"$work/close.js" <<'EOF'
// KWin 6 names the list windowList, KWin 5 clientList.
var windows = workspace.windowList ? workspace.windowList() : workspace.clientList();
for (var i = 0; i < windows.length; i++) {
    if (windows[i].caption.indexOf("T O R V A K") >= 0) {
        var frame = windows[i].frameGeometry;
        print("torvak: " + [frame.x, frame.y, frame.width, frame.height].join(" ") + " " + windows[i].desktopFileName);
        windows[i].closeWindow();
    }
}
EOF
gdbus call --session --dest org.kde.KWin --object-path /Scripting --method org.kde.kwin.Scripting.loadScript \
    "$work/close.js" "torvak-close-$$" >/dev/null || fail "KWin took no script"
gdbus call --session --dest org.kde.KWin --object-path /Scripting --method org.kde.kwin.Scripting.start >/dev/null
expect_success "KWin closed the window"
seen=$(sed -n 's/.*torvak: //p' "$work/kwin.log")
[ "$seen" = "0 0 $width $height io.github.torvak.Torvak" ] || fail "KWin saw the window as \"$seen\""
echo "KWin $width x $height: ok"
