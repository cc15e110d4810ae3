#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on GNOME Shell on Wayland, headless, with its top bar: the window asks for
# the maximized state, so the shell sizes it to the screen below the top bar; it announces
# its title and the menu entry's id, and the shell, with the menu entry installed, takes the
# window for that entry's; the table inside is scaled by the screen's width.
# Usage: gnomeshell.sh PROGRAM WIDTH HEIGHT
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/waylandtest.sh" "$@"
ulimit -c 0 # the shell may crash on its way out; no core for that

start_session
# Banners would cover the top of the screen: as root the shell greets with one.
printf '[org/gnome/desktop/notifications]\nshow-banners=false\n' >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
# The menu entry as installed, under the name the build installs it by, its program on the
# path as there: an entry whose program can't be found is no app to the shell.
mkdir -p "$XDG_DATA_HOME/applications"
cp "$(dirname "${BASH_SOURCE[0]}")"/../../resources/desktop/*.desktop "$XDG_DATA_HOME/applications/"
PATH=$(cd "$(dirname "$program")" && pwd):$PATH
# The shell wants a login manager on the system bus: a stand-in on a system bus of its own.
start_bus DBUS_SYSTEM_BUS_ADDRESS
"$system_python" -m dbusmock --system --template logind >"$work/logind.log" 2>&1 &
helpers+=($!)
has_logind() { gdbus introspect --system --dest org.freedesktop.login1 --object-path /org/freedesktop/login1 >/dev/null 2>&1; }
eventually has_logind || fail "no stand-in for logind: $(cat "$work/logind.log")"

export WAYLAND_DISPLAY=torvak-$$
unset DISPLAY
gnome-shell --headless --wayland --no-x11 --virtual-monitor "${width}x$height" --wayland-display "$WAYLAND_DISPLAY" \
    >"$work/shell.log" 2>&1 &
shell=$!
helpers+=($shell)
shell_property() {
    gdbus call --session --timeout 5 --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.freedesktop.DBus.Properties."$1" org.gnome.Shell "${@:2}"
}
# Its Wayland socket is there well before it answers on the bus, its start done.
answers() { kill -0 "$shell" 2>/dev/null && shell_property Get ShellVersion >/dev/null 2>&1; }
eventually_within 60 answers || fail "GNOME Shell did not come up: $(tail -n 5 "$work/shell.log")"
# It starts in the overview, as after a login; the player leaves it for the desktop.
in_overview() { [ "$(shell_property Get OverviewActive)" = '(<true>,)' ]; }
eventually in_overview || fail "GNOME Shell did not open in its overview"
shell_property Set OverviewActive '<false>' >/dev/null
on_desktop() { [ "$(shell_property Get OverviewActive)" = '(<false>,)' ]; }
eventually on_desktop || fail "GNOME Shell stayed in the overview"

start_wayland_program
check_maximized_toplevel "$width" "$height"

sleep 1 # let it paint
# The shell finds the menu entry by the window's app id: the top bar and the dash show the
# entry's name and icon for it, rather than a bare window.
tracked() { [ "$(compositor gnome-windows)" = $'io.github.torvak.Torvak.desktop\t             T O R V A K  ' ]; }
eventually tracked || fail "GNOME Shell tracks the windows as: $(compositor gnome-windows)"

compositor_shot gnome table
keep_shot table "gnome-shell-${width}x$height"
# The top bar above the window, black.
[ "$(pixel table $((width / 2 - 150)) 2)" = 0,0,0 ] || fail "no top bar above the window: $(pixel table $((width / 2 - 150)) 2)"
check_cards table "$x0" "$y0"
# The shell gives the new window the keyboard: its first button shows that it has the focus.
focus_frame_shown table 64 "$x0" "$y0" || fail "\"neues Spiel\" shows no focus frame at the start"
alive "after it was drawn"
echo "GNOME Shell $width x $height: ok"
