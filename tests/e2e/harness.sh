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
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
    local helper
    for helper in "${helpers[@]}"; do
        if kill -0 "$helper" 2>/dev/null; then kill "$helper"; wait "$helper" 2>/dev/null || true; fi
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
alive() { kill -0 "$pid" 2>/dev/null || fail "the program ended: $*"; }

start_program() {
    # On the X server the test started, whatever platform the caller's environment names.
    QT_QPA_PLATFORM=xcb "$program" &
    pid=$!
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name 'T O R V A K' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        alive "before its window showed"
        sleep 0.1
    done
    [ -n "$window" ] || fail "no window appeared"
    sleep 1 # let it paint
}

# The layout as stored, scaled by the text height of the window's font (13 for 16) and then
# by the primary screen's width (1280 for 1024, unless a script sets screen_width).
screen_width=1280
muldiv() { echo $(( ($1 * $2 + $3 / 2) / $3 )); }
scale() { muldiv "$(muldiv "$1" 13 16)" "$screen_width" 1024; }
green=0,128,0

# Polls a condition for up to ten seconds: a loaded machine starts servers slowly.
eventually() {
    local _
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

shot() { rm -f "$work/$1.rgb"; import -window root "$work/$1.png"; }
# With TORVAK_E2E_SHOTS naming a folder, a screenshot is kept there under a name of its own.
keep_shot() {
    if [ -n "${TORVAK_E2E_SHOTS:-}" ]; then cp "$work/$1.png" "$TORVAK_E2E_SHOTS/$2.png"; fi
}
# A pixel as red,green,blue, read off a raw copy of the screenshot made on first use.
pixel() {
    if [ ! -e "$work/$1.rgb" ]; then
        convert "$work/$1.png" -depth 8 "rgb:$work/$1.rgb"
        identify -format %w "$work/$1.png" >"$work/$1.width"
    fi
    od -An -tu1 -j $(( ($3 * $(<"$work/$1.width") + $2) * 3 )) -N3 "$work/$1.rgb" | awk '{print $1 "," $2 "," $3}'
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
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "still running after the close request"
    local status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "exit code $status"
}
