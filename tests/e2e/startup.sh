#!/usr/bin/env bash
# The real program on a virtual screen of 1280 x 1024 without a window manager: it opens
# titled and filling the screen, shows ten face-down cards in the card shape over the green
# table and the lime bar, and ends with exit code 0 on a window manager's close request.
# Run under: xvfb-run -a -s "-screen 0 1280x1024x24" startup.sh PROGRAM WMCLOSE
set -euo pipefail

program=$1
wmclose=$2
title='             T O R V A K  '
work=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$program" &
pid=$!

window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name 'T O R V A K' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window showed"
    sleep 0.1
done
[ -n "$window" ] || fail "no window appeared"
sleep 1 # let it paint

shown=$(xprop -id "$window" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
[ "$shown" = "$title" ] || fail "title is \"$shown\""

geometry=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
[ "$geometry" = "0 0 1280 1024" ] || fail "window at $geometry, not filling the screen"

import -window root "$work/screen.png"
pixel() { convert "$work/screen.png" -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" -crop "1x1+$1+$2" info:; }
green=0,128,0

# The layout as stored, scaled by the text height of the window's font (13 for 16) and then
# by the screen width (1280 for 1024), each rounded to the nearest pixel.
muldiv() { echo $(( ($1 * $2 + $3 / 2) / $3 )); }
scale() { muldiv "$(muldiv "$1" 13 16)" 1280 1024; }

for top in 80 408; do
    for left in 40 180 320 460 600; do
        x=$(scale $left); y=$(scale $top)
        right=$(scale $((left + 120))); bottom=$(scale $((top + 185)))
        corner=$(pixel "$x" "$y")
        [ "$corner" = "$green" ] || fail "card at $x,$y: corner is $corner, not the table's green"
        inside=$(pixel $(((x + right) / 2)) $(((y + bottom) / 2)))
        [ "$inside" != "$green" ] || fail "card at $x,$y: nothing drawn inside"
        edge=$(pixel $(((x + right) / 2)) $((y + 1)))
        [ "$edge" != "$green" ] || fail "card at $x,$y: top edge missing"
    done
done

bar_y=$(( ($(scale 333) + $(scale 338)) / 2 ))
bar=$(pixel $(( ($(scale 752) + $(scale 1002)) / 2 )) "$bar_y")
[ "$bar" = "0,255,0" ] || fail "the bar is $bar, not lime"
[ "$(pixel 5 5)" = "$green" ] || fail "the table is not green"

"$wmclose" "$window"
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "still running after the close request"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "exit code $status"
echo "startup: ok"
