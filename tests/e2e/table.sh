# SPDX-License-Identifier: GPL-3.0-or-later
# The table's controls by their stored bounds (left top width height), and what a screenshot
# shows of them, for the scripts that play a game on it: here on X11 and under Wine.
# Sourced after harness.sh. The client area lies at x0,y0 on the screen (0,0 unless the
# script sets them), scale() turns the layout's units into the table's pixels, and the
# banknotes, whose places the game sets in the layout's units unscaled, lie at dpi / 96 of
# them (96 unless the script sets dpi: a scaled screen's pixels per inch).
x0=${x0:-0}
y0=${y0:-0}
dpi=${dpi:-96}

centre() { echo $(( x0 + ($(scale "$1") + $(scale $(($1 + $3)))) / 2 )) $(( y0 + ($(scale "$2") + $(scale $(($2 + $4)))) / 2 )); }
card_left=(40 180 320 460 600 40 180 320 460 600)
card_top=(80 80 80 80 80 408 408 408 408 408)
click_card() { click $(centre "${card_left[$1]}" "${card_top[$1]}" 120 185); }
button_left=(0 64 248 432 608)
click_button() { click $(centre "${button_left[$1]}" 312 135 45); }
caption_top=(0 0 0 104 224 416 548)
click_caption() { click $(( x0 + $(scale 808) + 20 )) $(( y0 + $(scale "${caption_top[$1]}") + 8 )); }

# A card's picture without its corners, where the table shows through the card shape.
crop_card() {
    local p=$1 x y w h
    [ -e "$work/$2.crops/$p${3:-}.png" ] && return
    mkdir -p "$work/$2.crops"
    x=$(( x0 + $(scale "${card_left[$p]}") + 10 )); y=$(( y0 + $(scale "${card_top[$p]}") + 10 ))
    w=$(( x0 + $(scale $((card_left[p] + 120))) - x - 10 )); h=$(( y0 + $(scale $((card_top[p] + 185))) - y - 10 ))
    convert "$work/$2.png" -crop "${w}x${h}+$x+$y" +repage "$work/$2.crops/$p${3:-}.png"
    [ -z "${3:-}" ] || mogrify -negate "$work/$2.crops/$p${3:-}.png"
}
# Card p looks the same in two screenshots (the third argument "negated" compares the first one inverted).
same_card() {
    local p=$1 a=$2 b=$3 suffix=${4:+-negated} differing
    crop_card "$p" "$a" "$suffix"
    crop_card "$p" "$b"
    differing=$(compare -metric AE "$work/$a.crops/$p$suffix.png" "$work/$b.crops/$p.png" null: 2>&1 || true)
    [ "${differing%% *}" -lt 50 ]
}
# F for a face, B for the back of the first screenshot, for positions $2..$3.
row() {
    local s=$1 p out=
    for p in $(seq "$2" "$3"); do
        if same_card "$p" start "$s"; then out+=B; else out+=F; fi
    done
    echo "$out"
}
# White text pixels in a points line's area.
text_pixels() {
    convert "$work/$1.png" -crop "160x$(scale 24)+$((x0 + $(scale 80)))+$((y0 + $(scale "$2")))" +repage \
        -fuzz 10% -fill black +opaque white -format "%[fx:int(mean*w*h)]" info:
}
# The banknotes' tops, players 1 and 2, 100 and 200 euros.
stake_tops=(40 192 352 504)
# A point of a banknote that nothing else covers: by its left edge, or by its right edge where
# the table is scaled so far that player 1's fifth card reaches the left one.
stake_pixel() {
    local x
    x=$(muldiv 920 "$dpi" 96)
    if (( $(scale 720) + 2 < x + 10 )); then x=$((x + 10)); else x=$((x + $(scale 250) - 10)); fi
    pixel "$1" $((x0 + x)) $((y0 + $(scale "$2") + 10))
}
