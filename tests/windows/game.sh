#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real torvak_P.exe under Wine on virtual screens of several shapes, in Wine's own desktop
# with its taskbar (the "shell" desktop), checked on screenshots as on X11 (tests/e2e, whose
# table helpers it shares): the window's frame, title bar included, on the work area that
# Windows reports; the table as large as the screen's width gives or its height lets it be,
# player 2's row whole and the lowest control above the client area's bottom edge; a whole game
# by mouse (the cards' masked corners, a marked card drawn inverted and exchanged, player 2's
# row shown, both points lines, a banknote laid) and by keys (Tab, Space, 1 to 5, Q W A S, F1
# and Escape: the rules window centred over the table); the window's own close button ending
# the program with 0. Then a copy of the program whose banknote picture is broken: Windows'
# error box, and 1. Each screen is played on an X server of its own, the prefix's desktop
# set to its size and the prefix's pixels per inch (LogPixels) to its own.
# TORVAK_E2E_SHOTS=folder keeps the screenshots.
#   game.sh BUILD [SCREEN...]   the windows preset's build folder; a SCREEN is WIDTHxHEIGHT or
#                               WIDTHxHEIGHT@DPI (96 unless given); by default every one below
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# 5:4 as the layout was drawn for, 16:9, 21:9, and 16:9 at 150 %: 1280 x 720 to Qt.
screens=(1280x1024 1920x1080 2560x1080 1920x1080@144)

if [ "${1:-}" != --play ]; then
    build=$(realpath "$1")
    shift
    [ $# -gt 0 ] || set -- "${screens[@]}"
    failed=()
    for screen in "$@"; do
        [[ $screen =~ ^[0-9]+x[0-9]+(@[0-9]+)?$ ]] || { echo "game: no screen $screen (WIDTHxHEIGHT or WIDTHxHEIGHT@DPI)" >&2; exit 2; }
        echo "game: on $screen"
        bash "$here/../e2e/xserver.sh" -s "-screen 0 ${screen%@*}x24" bash "${BASH_SOURCE[0]}" --play "$build" "$screen" ||
            failed+=("$screen")
    done
    [ ${#failed[@]} -eq 0 ] || { echo "game: FAILED on ${failed[*]}" >&2; exit 1; }
    exit 0
fi
build=$2
screen=$3
size=${screen%@*}
width=${size%x*}
dpi=96
[[ $screen != *@* ]] || dpi=${screen#*@}
wininfo_exe=$build/wininfo.exe
[ -e "$build/torvak_P.exe" ] && [ -e "$wininfo_exe" ] || { echo "game: no torvak_P.exe or wininfo.exe in $build" >&2; exit 1; }
source "$here/../e2e/harness.sh" "$build/torvak_P.exe" none

# Wine's desktop with its shell, of the screen's size, for every program of the prefix.
prefix=$build/wine-desktop
wine() { "$here/wine.sh" "$prefix" "$@"; }
# Its lines end in CR LF, as a Windows program's do.
wininfo() { wine "$wininfo_exe" "$@" | tr -d '\r'; }
# Set on every run: the screen before may have had another size or scale. The server is
# ended first, so that the desktop started next reads them.
WINEPREFIX=$prefix command wineserver -k 2>/dev/null || true
WINEPREFIX=$prefix command wineserver -w 2>/dev/null || true
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d shell /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v shell /d "$size" /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops\shell' /v EnableShell /t REG_DWORD /d 1 /f >/dev/null 2>&1
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
WINEPREFIX=$prefix command wineserver -k 2>/dev/null || true
WINEPREFIX=$prefix command wineserver -w 2>/dev/null || true
cleanup_wine() { WINEPREFIX=$prefix command wineserver -k 2>/dev/null || true; }
trap 'cleanup; cleanup_wine' EXIT

title='             T O R V A K  '
rules_title='Torvak – Spielregeln'
# A window's frame and client area: left top right bottom each, then visible or hidden.
geometry() { wininfo window "$1" 2>/dev/null; }
shown() { [[ "$(geometry "$1")" == *visible ]]; }

start_wine_program() { # PROGRAM
    # Qt's screens as it reads them, with their pixels per inch.
    QT_LOGGING_RULES='qt.qpa.screen=true' wine "$1" >"$work/program.log" 2>&1 &
    pid=$!
    started() { alive "before its window showed"; shown "$title"; }
    eventually_within 20 started || fail "no window appeared: $(cat "$work/program.log")"
}
start_wine_program "$build/torvak_P.exe"
sleep 1

# The frame fills the work area to the pixel; Wine's taskbar, where it shows, is Windows'.
read -r fl ft fr fb x0 y0 cr cb _ < <(geometry "$title")
read -r wl wt wr wb < <(wininfo workarea)
echo "game: work area $wl,$wt-$wr,$wb; frame $fl,$ft-$fr,$fb; client area $x0,$y0-$cr,$cb"
# Qt places a window in pixels of its scale: at 150 % those are one and a half of the
# screen's, and a frame of an odd number of the screen's may end one beyond the work area.
slack=0
((dpi % 96 == 0)) || slack=1
within() { (( $1 - $2 <= slack && $2 - $1 <= slack )); }
within "$fl" "$wl" && within "$ft" "$wt" && within "$fr" "$wr" && within "$fb" "$wb" ||
    fail "the frame $fl,$ft-$fr,$fb is not the work area $wl,$wt-$wr,$wb"
[ "$fl $ft $fr $fb" = "$wl $wt $wr $wb" ] || echo "game: the frame $fl,$ft-$fr,$fb is the work area $wl,$wt-$wr,$wb but for a pixel"
(( x0 > fl && y0 > ft + 10 && cr < fr && cb < fb )) || fail "no frame and title bar around the client area"
if taskbar=$(wininfo taskbar 2>/dev/null | grep visible); then
    read -r _ bt _ _ _ <<<"$taskbar"
    if [ "$bt" -ge "$wb" ]; then echo "game: the taskbar lies below the work area, from $bt"
    else echo "game: Wine's taskbar shows from $bt, and its work area leaves it in (Wine 10 reserves no room for it)"; fi
else
    echo "game: Wine shows no taskbar"
fi

click() { xdotool mousemove "$1" "$2" click 1; sleep 0.3; }
key() { "$system_python" "$here/../e2e/keysender.py" x11 "$@"; sleep 0.3; }
source "$here/../e2e/table.sh"
# Windows' style draws the focus frame a few pixels inside the button's edge, in blue.
focus_frame_shown() {
    local shot=$1 x y rgb r g b i
    x=$((x0 + $(scale "$2"))); y=$((y0 + ($(scale 312) + $(scale 357)) / 2))
    for i in $(seq 0 $(muldiv 5 "$dpi" 96)); do
        IFS=, read -r r g b <<<"$(pixel "$shot" $((x + i)) "$y")"
        ((b > g + 40 && b > r + 40)) && return 0
    done
    return 1
}
take() { shot "$1"; keep_shot "$1" "windows-$screen-$1"; }

take start
# The table's scale, read off the first row of cards: its first card's left edge and its
# fifth's, 560 apart in the stored layout. The layout is scaled by the text height of the
# window's font, then by the screen's width or, where that would take it past the client
# area's bottom edge, by the height it has; the font is Windows' own here.
# The row is read where the first row of cards lies at any scale from 0.8 to 3; a row
# through its top edge would find the rounded corners instead.
scale() { echo $(( ($1 * (e4 - e0) + 280) / 560 )); }
for at in 200 240 160; do
    edges=$(convert "$work/start.png" -crop "$((cr - x0))x1+$x0+$((y0 + at))" +repage -depth 8 txt:- |
        awk -F'[ ,:()]+' 'NR > 1 { green = ($3 == 0 && $4 == 128 && $5 == 0); if (!green && was) print $1; was = green }')
    read -r e0 _ _ _ e4 _ <<<"$(tr '\n' ' ' <<<"$edges") x x x x x"
    [[ $e4 =~ ^[0-9]+$ ]] || continue
    ((e0 - $(scale 40) < -1 || e0 - $(scale 40) > 1 || $(scale 80) > at || $(scale 265) < at)) || break
done
[[ $e4 =~ ^[0-9]+$ ]] || fail "five cards not found across the first row: edges at $(tr '\n' ' ' <<<"$edges")"
echo "game: the table scaled $(( (e4 - e0) * 1000 / 560 ))/1000 (by the screen's width $((width * 1000 / 1024))/1000 at $dpi pixels per inch), the first card at $e0"
# Qt's device pixel ratio is the monitor's pixels per inch over 96: the prefix's setting must
# have reached it, or a screen at 150 % would be played at 100 %.
monitor_dpi=$(sed -n 's/.*New Monitor:.* DPI: \([0-9]*\)x[0-9]*.*/\1/p' "$work/program.log" | head -n 1)
[ "$monitor_dpi" = "$dpi" ] || fail "Qt reads the monitor at ${monitor_dpi:-unknown} pixels per inch, not at $dpi"
echo "game: Qt reads the monitor at $dpi pixels per inch: a device pixel ratio of $(( dpi * 100 / 96 ))/100"
(( e0 - $(scale 40) >= -1 && e0 - $(scale 40) <= 1 )) || fail "the first card begins at $e0, not at $(scale 40) as the fifth card's place gives"
# The whole table in the client area: player 2's cards end above its bottom edge with the
# table's green below them, and under them the lowest control, player 2's points line
# (Label2, sized to its text), shows its text whole with the green below it.
bottom=$((y0 + $(scale 593)))
for p in 5 9; do
    x=$(( x0 + ($(scale "${card_left[p]}") + $(scale $((card_left[p] + 120)))) / 2 ))
    ((bottom + 2 < cb)) || fail "player 2's card $p ends at $bottom, below the client area's bottom edge $cb"
    [ "$(pixel start "$x" $((bottom - 2)))" != "$green" ] || fail "player 2's card $p does not reach down to $bottom"
    [ "$(pixel start "$x" $((bottom + 2)))" = "$green" ] || fail "no table below player 2's card $p at $((bottom + 2))"
done
# The white text below player 2's row: its last row of pixels, or nothing.
points_line_bottom() {
    local top=$((bottom + 3)) box
    ((top < cb)) || return 0
    box=$(convert "$work/$1.png" -crop "$(scale 160)x$((cb - top))+$((x0 + $(scale 80)))+$top" +repage \
        -fuzz 10% -fill black +opaque white -format '%@' info: 2>/dev/null)
    if [[ $box =~ ^([1-9][0-9]*)x([0-9]+)\+[0-9]+\+([0-9]+)$ ]]; then echo $((top + BASH_REMATCH[3] + BASH_REMATCH[2] - 1)); fi
}
points_line_in_view() {
    local last
    last=$(points_line_bottom "$1")
    [ -n "$last" ] || fail "no text under player 2's row in $1: its points line is below the client area's bottom edge $cb"
    ((last < cb - 1)) || fail "player 2's points line reaches the client area's bottom edge $cb in $1: cut off"
}
points_line_in_view start
check_cards start "$x0" "$y0"
[ "$(row start 0 9)" = BBBBBBBBBB ] || fail "the cards don't all show one back at the start"
focus_frame_shown start 64 || fail "\"neues Spiel\" has the keyboard focus at the start but shows no focus frame"
for top in "${stake_tops[@]}"; do [ "$(stake_pixel start "$top")" = "$green" ] || fail "a banknote lies on the table at the start"; done

# By mouse: a new game turns player 1's row face up.
click_button 1
sleep 2.5
take dealt
[ "$(row dealt 0 4)" = FFFFF ] || fail "player 1's row is not face up after the deal: $(row dealt 0 4)"
[ "$(row dealt 5 9)" = BBBBB ] || fail "player 2's row shows a face after the deal"
check_cards dealt "$x0" "$y0"
click_card 3
take marked
same_card 3 dealt marked negated || fail "the marked card is not drawn inverted"
click_button 2
sleep 0.5
take exchanged
same_card 3 dealt exchanged && fail "the marked card was not exchanged"
same_card 3 dealt exchanged negated && fail "the exchanged card is still marked"
for p in 0 1 2 4; do same_card "$p" dealt exchanged || fail "card $p changed in the exchange"; done
click_button 3
sleep 1.8
take shown
[ "$(row shown 5 9)" = FFFFF ] || fail "player 2's row is not face up: $(row shown 5 9)"
click_button 4
take scored
[ "$(text_pixels scored 280)" -gt 0 ] || fail "no points under player 1's row"
[ "$(text_pixels scored 608)" -gt 0 ] || fail "no points under player 2's row"
points_line_in_view scored
click_caption 5
take staked
[ "$(stake_pixel staked 352)" != "$green" ] || fail "player 2's 100-euro note is not on the table"

# By keys: Tab from "gewonnen" round to "neues Spiel", Space deals and takes the note off.
key Tab
take tabbed
focus_frame_shown tabbed 64 || fail "Tab did not bring the focus round to \"neues Spiel\""
key space
sleep 2.5
take keydealt
[ "$(row keydealt 0 4)" = FFFFF ] || fail "Space on \"neues Spiel\" dealt no row: $(row keydealt 0 4)"
[ "$(stake_pixel keydealt 352)" = "$green" ] || fail "the new game left the banknote on the table"
key 1 2 3
take keymarked
for p in 0 1 2; do same_card "$p" keydealt keymarked negated || fail "key $((p + 1)) did not mark card $p"; done
key Tab
take keytab2
focus_frame_shown keytab2 248 || fail "Tab did not move the focus to \"Karten tauschen\""
key space
sleep 0.5
take keyexchanged
for p in 0 1 2; do same_card "$p" keydealt keyexchanged && fail "Space on \"Karten tauschen\" left card $p"; done
key q w a s
take notes
for top in "${stake_tops[@]}"; do [ "$(stake_pixel notes "$top")" != "$green" ] || fail "Q W A S laid no note at $top"; done

# F1: the rules window over the table, centred on it; Escape closes it.
key F1
rules_open() { shown "$rules_title"; }
eventually_within 5 rules_open || { take nof1; fail "F1 opened no rules window: $(wininfo windows | tr '\t\n' '  ')"; }
sleep 0.5
take rules
# Client area over client area, as Qt centres a dialog over its parent.
read -r _ _ _ _ rl rt rr rb _ < <(geometry "$rules_title")
read -r _ _ _ _ tl tt tr tb _ < <(geometry "$title")
echo "game: the rules window's client area $rl,$rt-$rr,$rb over the table's $tl,$tt-$tr,$tb"
dx=$(( (rl + rr) - (tl + tr) )); dy=$(( (rt + rb) - (tt + tb) ))
(( dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2 )) || fail "the rules window is not centred over the table (twice the offset: $dx,$dy)"
key Escape
rules_closed() { ! shown "$rules_title"; }
eventually rules_closed || fail "Escape did not close the rules window"

# The title bar's close button ends the game with 0.
read -r bx by < <(wininfo closebox "$title")
click "$bx" "$by"
expect_success "a click on the title bar's close button"

# A broken picture, as a damaged copy of the program carries it: the first banknote's JPEG
# header overwritten. The start reads it: Windows' error box, then 1.
broken=$work/broken
mkdir -p "$broken"
python3 - "$build/torvak_P.exe" "$broken/torvak_P.exe" <<'PYTHON'
import sys
data = bytearray(open(sys.argv[1], 'rb').read())
at = data.find(b'\xff\xd8\xff\xe0\x00\x10JFIF')
if at < 0:
    sys.exit('no JPEG picture in ' + sys.argv[1])
data[at:at + 4] = b'\0\0\0\0'
open(sys.argv[2], 'wb').write(data)
PYTHON
"$here/wine.sh" "$prefix" "$broken/torvak_P.exe" >"$work/program.log" 2>&1 &
pid=$!
# Any window beside the table's and the taskbar: Windows' own message box (#32770) or Qt's.
boxes() { wininfo windows | grep -v -e "^$title"$'\t' -e $'\tShell_TrayWnd$' || true; }
error_box() { alive "before its error box"; [ -n "$(boxes)" ]; }
eventually_within 20 error_box || fail "no error box for a broken picture: $(wininfo windows)"
sleep 0.5
take errorbox
echo "game: the error box: $(boxes | tr '\t' ' ')"
# Its button, as a player presses it: the box is clicked to the front first, then Return.
box_title=$(boxes | head -n 1 | cut -f1)
read -r bl bt br _ _ _ _ _ _ < <(geometry "$box_title")
click $(( (bl + br) / 2 )) $((bt + 10))
key Return
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the error box's button did not end the program"
status=0
wait "$pid" || status=$?
pid=
[ "$status" = 1 ] || fail "with a broken picture the program ended with $status, not 1: $(cat "$work/program.log")"
echo "game: ok"
