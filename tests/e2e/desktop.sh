# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end scripts that run under a window manager: openbox, or the one the
# script is given, and a panel of ours (tests/e2e/strutpanel.cpp) that reserves its height
# at the bottom of the screen.
# Usage, after harness.sh: source desktop.sh; start_desktop PANEL-HEIGHT. The panel's
# program is the harness's third argument, the window manager's command line the rest.
strutpanel=$3
window_manager=("${@:4}")
read -r screen_width screen_height < <(xdpyinfo | awk '/dimensions:/ {sub("x", " ", $2); print $2}')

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
    read -r -t 60 -u "${panel[0]}" answer && [ "$answer" = ok ] || fail "the panel did not take height $1"
    await_work_area "$1"
}
# The frame's outer bounds: the client area grown by the extents the window manager reports.
frame_geometry() {
    local x y w h l r t b
    read -r x y w h < <(client_geometry)
    read -r l r t b < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p')
    [ -n "$b" ] || return 1
    echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}
# What a failed placement is judged by: the client area, the frame's extents and the window's
# states as the X server has them, and the screen's size.
placement() {
    echo "client $(client_geometry);" \
        "$(xprop -id "$window" _NET_FRAME_EXTENTS _NET_WM_STATE 2>&1 | tr '\n' ';')" \
        "screen $(xdpyinfo | awk '/dimensions:/ {print $2}')"
}
# Each edge of the frame within a pixel of those of the area given, the work area if none.
fits_work_area() {
    local frame area i
    read -r -a frame < <(frame_geometry) || return 1
    read -r -a area <<<"${1:-$(work_area)}"
    for i in 0 1; do
        (( frame[i] - area[i] <= 1 && area[i] - frame[i] <= 1 )) || return 1
        (( frame[i] + frame[i + 2] - area[i] - area[i + 2] <= 1 && area[i] + area[i + 2] - frame[i] - frame[i + 2] <= 1 )) || return 1
    done
}

start_desktop() {
    # GNOME's and KDE's window managers want a session bus and settings of their own.
    if [ ${#window_manager[@]} -gt 0 ]; then
        start_session
    else
        window_manager=(openbox --config-file /dev/null)
    fi
    "${window_manager[@]}" >"$work/wm.log" 2>&1 &
    helpers+=($!)
    has_window_manager() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    if ! eventually has_window_manager; then
        # A window manager that no longer takes the options it is started with, as mutter,
        # which from 49 on runs only as a Wayland compositor and refuses --x11, can't run
        # this test on that release.
        if grep -q "Unknown option" "$work/wm.log"; then
            echo "skipped: ${window_manager[*]} can't be started here: $(grep -m1 "Unknown option" "$work/wm.log")"
            exit 77
        fi
        fail "${window_manager[0]} did not start on $DISPLAY: $(cat "$work/wm.log")"
    fi

    coproc panel { "$strutpanel" "$1"; }
    helpers+=("$panel_PID")
    read -r -t 60 -u "${panel[0]}" answer && [ "$answer" = ok ] || fail "the panel did not start"
    await_work_area "$1"
}
