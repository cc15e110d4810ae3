#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A game through the accessibility bus (accessiblegame.py, orcagame.py) on GNOME Shell or
# KWin on Wayland, the program on Qt's Wayland platform, its keys typed as the compositor's
# own input. With a reader, the compositor runs Xwayland, as in a desktop session: Orca reads
# the X keymap when it starts and stops without one.
# Usage: waylandgame.sh PROGRAM WIDTH HEIGHT gnome|kwin GAME.py (for KWin under xserver.sh, as
# kwin.sh)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/waylandtest.sh" "$@"
compositor=$4
game=$(dirname "${BASH_SOURCE[0]}")/$5

xwayland=
[[ $game == *orca* ]] && xwayland=--xwayland
case $compositor in
gnome) start_gnome_shell $xwayland ;;
kwin) start_kwin $xwayland ;;
*) fail "no compositor named $compositor" ;;
esac
[ -n "$xwayland" ] && use_xwayland

# A failure shows the compositor's last words too.
status=0
bash "$(dirname "${BASH_SOURCE[0]}")/a11ybus.sh" --platform wayland "$system_python" "$game" "$program" "$compositor" || status=$?
if [ "$status" -ne 0 ]; then
    echo "the compositor's last words:" >&2
    tail -n 15 "$work"/shell.log "$work"/kwin.log 2>/dev/null >&2 || true
fi
exit "$status"
