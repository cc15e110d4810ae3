# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end scripts: starts the real program on the virtual screen, finds its
# window, reads pixels off screenshots and closes it the way a window manager does.
# Usage: source harness.sh PROGRAM WMCLOSE; then start_program.
set -euo pipefail

program=$1
wmclose=$2
work=$(mktemp -d)
pid=
window=
# Other processes a script starts (a window manager, a panel, a compositor), ended last.
helpers=()
# With TORVAK_E2E_LOGS naming a folder, a test that fails leaves its logs (the compositor's,
# the buses') there, in a folder named by the script and its process.
cleanup() {
    local status=$?
    if [ "$status" -ne 0 ] && [ -n "${TORVAK_E2E_LOGS:-}" ]; then
        local kept=$TORVAK_E2E_LOGS/$(basename "$0" .sh)-$$
        mkdir -p "$kept" && cp "$work"/*.log "$kept/" 2>/dev/null || true
    fi
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
    # The last started first: a compositor goes before the bus it is on.
    local i
    for ((i = ${#helpers[@]} - 1; i >= 0; i--)); do
        if kill -0 "${helpers[i]}" 2>/dev/null; then kill "${helpers[i]}"; wait "${helpers[i]}" 2>/dev/null || true; fi
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    # A Wayland client's log holds the program's own messages (a sanitizer's report too)
    # among the protocol's.
    if [ -s "$work/client.log" ]; then
        echo "the program printed:" >&2
        grep -v -E '^\[ *[0-9.]+\] |^qt\.qpa\.wayland' "$work/client.log" >&2 || true
    fi
    exit 1
}
alive() { kill -0 "$pid" 2>/dev/null || fail "the program ended: $*"; }

# The program's own shown top-level window, by the process id it carries (_NET_WM_PID): others
# may carry its title too, as mutter 48's frames, drawn by a process of their own, do.
program_window() {
    xdotool search --all --onlyvisible --pid "$pid" --name 'T O R V A K' 2>/dev/null || true
}

start_program() {
    # A desktop scaled to 150 % on X11 says so to Qt through the X resources, as GNOME and KDE do.
    if [ -n "${TORVAK_E2E_XFT_DPI:-}" ]; then echo "Xft.dpi: $TORVAK_E2E_XFT_DPI" | xrdb -merge; fi
    # On the X server the test started, whatever platform the caller's environment names.
    QT_QPA_PLATFORM=xcb "$program" &
    pid=$!
    has_window() { alive "before its window showed"; window=$(program_window); [ -n "$window" ]; }
    eventually has_window || fail "no window appeared"
    [ "$(wc -w <<<"$window")" = 1 ] || fail "more than one window of the program's: $window"
    shot_until painted painted
}
# The table drawn in the window's client area: its green at the top left, the first card on it.
painted() {
    local x y
    read -r x y _ < <(client_geometry)
    [ "$(pixel painted $((x + 5)) $((y + 5)))" = "$green" ] || fail "the table is not drawn: $(pixel painted $((x + 5)) $((y + 5)))"
    [ "$(pixel painted $((x + $(scale 100))) $((y + $(scale 172))))" != "$green" ] || fail "the first card is not drawn"
}

# The layout as stored, scaled by the text height of the window's font (13 for 16) and then
# by the primary screen's width (1280 for 1024, unless a script sets screen_width).
screen_width=1280
muldiv() { echo $(( ($1 * $2 + $3 / 2) / $3 )); }
scale() { muldiv "$(muldiv "$1" 13 16)" "$screen_width" 1024; }
green=0,128,0

# Polls a condition until it holds or the deadline passes (60 s unless given): a loaded
# machine starts servers, maps windows and paints them late. A condition that holds returns
# at once, so only a failure waits the deadline out.
eventually() { eventually_within 60 "$@"; }
eventually_within() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# A desktop session of its own: settings, caches and runtime files in the scratch folder and
# a session bus started there, so that tests side by side and the user's own desktop never
# meet. Settings are read from a key file (none: the defaults) rather than from dconf.
start_session() {
    export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
        XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" GSETTINGS_BACKEND=keyfile
    mkdir -p -m 0700 "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/glib-2.0/settings" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME"
    start_bus DBUS_SESSION_BUS_ADDRESS
}
# A D-Bus daemon of its own; its address goes into the variable named.
start_bus() {
    local address="$work/bus-$1"
    dbus-daemon --session --nofork --print-address=3 3>"$address" >>"$work/dbus.log" 2>&1 &
    helpers+=($!)
    has_address() { [ -s "$address" ]; }
    eventually has_address || fail "no D-Bus daemon: $(cat "$work/dbus.log")"
    export "$1=$(head -n 1 "$address")"
}
# Debian's Python, which has the GObject bindings and python3-dbusmock.
system_python=/usr/bin/python3

shot() { rm -rf "$work/$1.rgb" "$work/$1.ppm" "$work/$1.crops"; import -window root "$work/$1.png"; }
# Takes the screenshot NAME until the CHECK given passes on it, or else once more and runs the
# CHECK there to end the test with its message: what a click, a key or a new size changes
# shows once the program has drawn it, later on a loaded machine.
# Usage: shot_until NAME CHECK [ARGUMENTS...]; compositor_shot_until gnome|kwin NAME CHECK...
shot_until() { shoot_until "shot $1" "${@:2}"; }
compositor_shot_until() { shoot_until "compositor_shot $1 $2" "${@:3}"; }
shoot_until() {
    local -a shooter
    read -r -a shooter <<<"$1"
    shift
    shot_passes() { ("${shooter[@]}" && "$@") >/dev/null 2>&1; }
    eventually shot_passes "$@" && return
    "${shooter[@]}"
    "$@"
}
# With TORVAK_E2E_SHOTS naming a folder, a screenshot is kept there under a name of its own.
keep_shot() {
    if [ -n "${TORVAK_E2E_SHOTS:-}" ]; then mkdir -p "$TORVAK_E2E_SHOTS" && cp "$work/$1.png" "$TORVAK_E2E_SHOTS/$2.png"; fi
}
# A pixel as red,green,blue, read off a raw copy of the screenshot made on first use.
pixel() {
    if [ ! -e "$work/$1.rgb" ]; then
        convert "$work/$1.png" -depth 8 "rgb:$work/$1.rgb"
        identify -format %w "$work/$1.png" >"$work/$1.width"
    fi
    od -An -tu1 -j $(( ($3 * $(<"$work/$1.width") + $2) * 3 )) -N3 "$work/$1.rgb" | awk '{print $1 "," $2 "," $3}'
}

# Whether a button, by its stored left edge, shows the focus frame in a screenshot, the client
# area at x0,y0 (0,0 unless given): the style draws the button's outline in blue then, else in
# a darker shade of the table's green.
focus_frame_shown() {
    local rgb r g b
    rgb=$(pixel "$1" $((${3:-0} + $(scale "$2"))) $((${4:-0} + ($(scale 312) + $(scale 357)) / 2)))
    IFS=, read -r r g b <<<"$rgb"
    ((b > g && b > r))
}

# The ten cards in their scaled places over the green table, the client area at x0,y0 of the
# screenshot: each corner shows the table through the card shape, each card has a top edge
# and a picture inside.
check_cards() {
    local shot=$1 x0=$2 y0=$3 top left x y right bottom corner
    for top in 80 408; do
        for left in 40 180 320 460 600; do
            x=$((x0 + $(scale $left))); y=$((y0 + $(scale $top)))
            right=$((x0 + $(scale $((left + 120))))); bottom=$((y0 + $(scale $((top + 185)))))
            corner=$(pixel "$shot" "$x" "$y")
            [ "$corner" = "$green" ] || fail "card at $x,$y: corner is $corner, not the table's green"
            [ "$(pixel "$shot" $(((x + right) / 2)) $(((y + bottom) / 2)))" != "$green" ] || fail "card at $x,$y: nothing drawn inside"
            [ "$(pixel "$shot" $(((x + right) / 2)) $((y + 1)))" != "$green" ] || fail "card at $x,$y: top edge missing"
            # Scaled by another width the card would end elsewhere: just past it lies the table.
            [ "$(pixel "$shot" $((right + 2)) $(((y + bottom) / 2)))" = "$green" ] || fail "card at $x,$y: does not end at $right"
        done
    done
}

# The whole table in the client area at x0,y0, width by height, of a screenshot: both rows
# of cards whole, the points line under player 2's row, green under it (wholetable.py). A
# screen wider than the layout's shape scales the table by the client area's height rather
# than the screen's width, to fill it (the test's registration says TORVAK_E2E_TABLE=height);
# on a scaled screen (TORVAK_E2E_TABLE=whole) the screenshot's pixels are not the program's,
# and only the whole table is checked; else also the cards at the width's scale.
check_table() {
    local shot=$1 x0=$2 y0=$3 width=$4 height=$5 found
    # A shade of the table's green is the table: a compositor may cast a panel's shadow on it.
    convert "$work/$shot.png" -fuzz 10% -fill "rgb(0,128,0)" -opaque "rgb(0,128,0)" "$work/$shot.ppm"
    found=$(python3 "$(dirname "${BASH_SOURCE[0]}")/wholetable.py" \
        $([ "${TORVAK_E2E_TABLE:-width}" = height ] && echo --fills) "$work/$shot.ppm" "$x0" "$y0" "$width" "$height" 2>&1) ||
        fail "${found#FAIL: } (client area $x0 $y0 $width $height)"
    echo "$found"
    [ "${TORVAK_E2E_TABLE:-width}" != width ] || check_cards "$shot" "$x0" "$y0"
}

# The window's title as the X server has it.
check_title() {
    local shown
    shown=$(xprop -id "$window" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
    [ "$shown" = '             T O R V A K  ' ] || fail "title is \"$shown\""
}

# The window's client area as the X server has it: left top width height.
client_geometry() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

# Sends WM_DELETE_WINDOW and expects the program to end with exit code 0.
close_and_expect_success() {
    "$wmclose" "$window"
    expect_success "the close request"
}
# Expects the program to end with exit code 0 soon after what is named.
expect_success() {
    ended() { ! kill -0 "$pid" 2>/dev/null; }
    eventually ended || fail "still running after $1"
    local status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "exit code $status after $1"
}

# The real program as a Wayland client on the compositor the script started, logging the
# protocol's messages and the window states Qt reads out of them.
start_wayland_program() {
    WAYLAND_DEBUG=1 QT_LOGGING_RULES=qt.qpa.wayland.debug=true QT_QPA_PLATFORM=wayland "$program" >"$work/client.log" 2>&1 &
    pid=$!
}
# An object of the interface named as the protocol log writes it: libwayland up to 1.22 writes
# wl_surface@3, from 1.23 on wl_surface#3.
wayland_object() { echo "$1[@#][0-9]*"; }
# The last value the program sent in a request to its toplevel window, e.g. set_title.
toplevel_request() { sed -n "s/.* -> $(wayland_object xdg_toplevel)\.$1(\"\(.*\)\")\$/\1/p" "$work/client.log" | tail -n 1; }
# The last configure the program applied: width, height and window states as Qt names them.
# Qt 6.8 writes "and" between size and states, and whether the window is suspended after them.
applied_configure() {
    sed -n -E 's/.*Applied pending xdg_toplevel configure event: QSize\(([0-9]+), ([0-9]+)\)( and)? QFlags<Qt::WindowState>\(([^)]*)\).*$/\1 \2 \4/p' \
        "$work/client.log" | tail -n 1
}
# The opaque part of the window's surface, its client area, as left top width height.
opaque_region() {
    local region
    region=$(sed -n "s/.* -> $(wayland_object wl_surface)\.set_opaque_region(\($(wayland_object wl_region)\))\$/\1/p" "$work/client.log" | tail -n 1)
    [ -n "$region" ] || return 1
    sed -n "s/.* -> $region\.add(\([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\))\$/\1 \2 \3 \4/p" "$work/client.log" | tail -n 1
}

# The menu entry's id as the window's app id, by which docks and task switchers find its entry
# and icon.
check_app_id() {
    [ "$(toplevel_request set_app_id)" = io.github.torvak.Torvak ] || fail "app id is \"$(toplevel_request set_app_id)\""
}

# The window as the program announces it and the compositor configures it: titled, with the
# menu entry's id as its app id, maximized to the screen's width and the height below what
# the compositor keeps above it (a top bar, a title bar). Sets x0 y0, the client area's place
# on the screen, and client_width client_height, its size.
check_maximized_toplevel() {
    local width=$1 height=$2 w h states
    has_title() { alive "before its window showed"; [ -n "$(toplevel_request set_title)" ]; }
    eventually has_title || fail "the window was given no title"
    [ "$(toplevel_request set_title)" = '             T O R V A K  ' ] || fail "title is \"$(toplevel_request set_title)\""
    check_app_id

    configured() { alive "before it was configured"; [[ "$(applied_configure)" =~ ^$width\ [0-9]+\ .*WindowMaximized ]]; }
    eventually configured || fail "not configured maximized to the screen's width $width: $(applied_configure)"
    read -r w h states < <(applied_configure)
    (( h < height && h > height - 80 )) || fail "configured $w x $h, not the screen's height $height less a bar"

    # The compositor puts the maximized window at the bottom of the screen's height, under
    # what it keeps above; the client area lies in it where the program declares it opaque.
    # Once drawn at that size its client area fills the window but for even borders (those of
    # a frame the program draws itself, if any).
    fills() { local rx ry rw rh; read -r rx ry rw rh < <(opaque_region) && ((rx + rw + rx == w && ry + rh + rx == h)); }
    eventually fills || fail "client area $(opaque_region) does not fill the window of $w x $h"
    local rx ry
    read -r rx ry client_width client_height < <(opaque_region)
    x0=$rx
    y0=$((height - h + ry))
}

# Asks the compositor over the session bus (compositor.py).
compositor() { "$system_python" "$(dirname "${BASH_SOURCE[0]}")/compositor.py" "$@"; }
# A screenshot of the compositor's screen: GNOME Shell's own, or the X server's window KWin
# draws into.
compositor_shot() {
    rm -f "$work/$2.rgb" "$work/$2.ppm"
    case $1 in
    gnome) compositor gnome-shot "$work/$2.ppm" ;;
    kwin) DISPLAY=$kwin_host import -window root "$work/$2.ppm" ;;
    esac || fail "no screenshot"
    convert "$work/$2.ppm" "$work/$2.png"
}
