#!/usr/bin/env bash
# The real program on a virtual screen of 1280 x 1024 without a window manager: it opens
# titled and filling the screen, shows ten face-down cards in the card shape over the green
# table and the lime bar, and ends with exit code 0 on a window manager's close request.
# Run under: xvfb-run -a -s "-screen 0 1280x1024x24" startup.sh PROGRAM WMCLOSE
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"
title='             T O R V A K  '

start_program

shown=$(xprop -id "$window" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
[ "$shown" = "$title" ] || fail "title is \"$shown\""

geometry=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
[ "$geometry" = "0 0 1280 1024" ] || fail "window at $geometry, not filling the screen"

shot screen

for top in 80 408; do
    for left in 40 180 320 460 600; do
        x=$(scale $left); y=$(scale $top)
        right=$(scale $((left + 120))); bottom=$(scale $((top + 185)))
        corner=$(pixel screen "$x" "$y")
        [ "$corner" = "$green" ] || fail "card at $x,$y: corner is $corner, not the table's green"
        inside=$(pixel screen $(((x + right) / 2)) $(((y + bottom) / 2)))
        [ "$inside" != "$green" ] || fail "card at $x,$y: nothing drawn inside"
        edge=$(pixel screen $(((x + right) / 2)) $((y + 1)))
        [ "$edge" != "$green" ] || fail "card at $x,$y: top edge missing"
    done
done

bar_y=$(( ($(scale 333) + $(scale 338)) / 2 ))
bar=$(pixel screen $(( ($(scale 752) + $(scale 1002)) / 2 )) "$bar_y")
[ "$bar" = "0,255,0" ] || fail "the bar is $bar, not lime"
[ "$(pixel screen 5 5)" = "$green" ] || fail "the table is not green"

close_and_expect_success
echo "startup: ok"
