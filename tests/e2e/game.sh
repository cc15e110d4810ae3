#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A whole game by mouse on the real program, on a virtual screen of 1280 x 1024 without a
# window manager, checked on screenshots: the exchange before any game, the deal turning
# player 1's row card by card, a marked card drawn inverted and exchanged, player 2's row
# shown, both points lines written, a stake picture laid down and taken off, and a close
# request during a reveal ending the program with exit code 0. The button with the keyboard
# focus shows its frame at the start and after a key, not after a click or a modifier alone.
# Run under: xserver.sh -s "-screen 0 1280x1024x24" game.sh PROGRAM WMCLOSE
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

start_program

# What a click changes is looked for in screenshots taken until it shows (shot_until).
click() { xdotool mousemove "$1" "$2" click 1; }

# The table's controls and what screenshots show of them.
source "$(dirname "${BASH_SOURCE[0]}")/table.sh"

# The keyboard, as a window manager hands it to a new window.
xdotool windowfocus --sync "$window"
at_start() {
    [ "$(row start 0 9)" = BBBBBBBBBB ] || fail "the cards don't all show one back at the start"
    focus_frame_shown start 64 || fail "\"neues Spiel\" has the keyboard focus at the start but shows no focus frame"
    ! focus_frame_shown start 248 || fail "\"Karten tauschen\" shows a focus frame without the focus"
}
shot_until start at_start

# Before any game: a marked card and " Karten tauschen" find an empty deck. The mark goes and
# the window goes on answering.
click_card 1
marked_before_game() {
    same_card 1 start marked0 negated || fail "a marked card before any game is not drawn inverted"
    ! focus_frame_shown marked0 64 || fail "the focus frame stays after a click"
}
shot_until marked0 marked_before_game
click_button 2
exchanged_before_game() {
    alive "after an exchange before any game"
    same_card 1 start exchanged0 || fail "the exchange before any game left the mark or changed the card"
    [ "$(stake_pixel exchanged0 40)" = "$green" ] || fail "a stake picture shows before its caption was clicked"
}
shot_until exchanged0 exchanged_before_game
click_caption 3
staked_before_game() { [ "$(stake_pixel stake 40)" != "$green" ] || fail "the window doesn't answer after an exchange before any game"; }
shot_until stake staked_before_game

# New game: player 1's row turns face up from left to right, one card after another, while
# player 2's row stays face down.
click_button 1
# Screenshots first, as fast as they come, for longer than the deal lasts (five turns 0.3 s
# apart): a quick screenshot would otherwise end the series before the last card turned.
# The comparing is slow. On a loaded machine the turns come late: then the series goes on
# until a screenshot shows the row turned, or a minute has passed.
shots=0
dealt_by=$(($(date +%s%N) + 2500000000))
given_up=$((SECONDS + 60))
while ((shots < 8 || $(date +%s%N) < dealt_by)) ||
    { [ "$(row "deal$shots" 0 4)" != FFFFF ] && ((SECONDS < given_up)); }; do
    shots=$((shots + 1))
    shot "deal$shots"
done
seen=
faces=0
for i in $(seq "$shots"); do
    top=$(row "deal$i" 0 4)
    [ "$(row "deal$i" 5 9)" = BBBBB ] || fail "player 2's row shows a face during the deal"
    [[ $top =~ ^F*B*$ ]] || fail "player 1's row turned out of order: $top"
    now=${top//B/}
    [ ${#now} -ge $faces ] || fail "a card turned back during the deal: $seen $top"
    faces=${#now}
    seen="$seen $top"
done
[ "$top" = FFFFF ] || fail "player 1's row not face up after the deal: $seen"
[[ $seen =~ (FBBBB|FFBBB|FFFBB|FFFFB) ]] || fail "the row turned all at once: $seen"
dealt() {
    [ "$(row dealt 0 4)" = FFFFF ] || fail "player 1's row not face up after the deal"
    [ "$(stake_pixel dealt 40)" = "$green" ] || fail "the new game left the stake picture on the table"
    [ "$(text_pixels dealt 280)" -eq 0 ] || fail "the new game left player 1's points line"
}
shot_until dealt dealt

# A marked card is drawn inverted; the exchange puts a new card there.
click_card 3
marked() { same_card 3 dealt marked negated || fail "the marked card is not drawn inverted"; }
shot_until marked marked
click_button 2
exchanged() {
    ! same_card 3 dealt exchanged || fail "the marked card was not exchanged"
    ! same_card 3 dealt exchanged negated || fail "the exchanged card is still marked"
    [ "$(row exchanged 0 4)" = FFFFF ] || fail "the exchanged card doesn't show its face"
    for p in 0 1 2 4; do same_card "$p" dealt exchanged || fail "card $p changed in the exchange"; done
}
shot_until exchanged exchanged

# "alle Karten zeigen" turns player 2's row.
click_button 3
shown() { [ "$(row shown 5 9)" = FFFFF ] || fail "player 2's row is not face up: $(row shown 5 9)"; }
shot_until shown shown

# "gewonnen" writes both points lines.
click_button 4
scored() {
    [ "$(text_pixels scored 280)" -gt 0 ] || fail "no points under player 1's row"
    [ "$(text_pixels scored 608)" -gt 0 ] || fail "no points under player 2's row"
}
shot_until scored scored

# A stake caption lays its banknote beside it; a new game takes it off again.
click_caption 5
staked() { [ "$(stake_pixel staked 352)" != "$green" ] || fail "player 2's 100-euro note is not on the table"; }
shot_until staked staked
click_button 1
# The new game's deal over: player 2's row turned down again, player 1's up.
again() {
    [ "$(stake_pixel again 352)" = "$green" ] || fail "the new game left the banknote on the table"
    [ "$(row again 5 9)" = BBBBB ] || fail "player 2's row is not turned down in the new game: $(row again 5 9)"
    [ "$(row again 0 4)" = FFFFF ] || fail "player 1's row is not dealt in the new game: $(row again 0 4)"
}
shot_until again again

# A modifier held alone leaves the focus frame off; a key of the game brings it back onto the
# button clicked last.
focus_frame_shown again 64 && fail "the focus frame shows after a click"
xdotool key shift ctrl
# Nothing is to change: the program is given a moment in which it could draw the frame.
sleep 0.3
shot modifiers
focus_frame_shown modifiers 64 && fail "Shift and Ctrl alone brought the focus frame"
xdotool key q
keyed() {
    [ "$(stake_pixel keyed 40)" != "$green" ] || fail "Q laid no note"
    focus_frame_shown keyed 64 || fail "no focus frame after a key of the game"
}
shot_until keyed keyed

# A close request in the middle of a reveal: the reveal finishes, then the program ends with 0.
click_button 1
close_and_expect_success
echo "game: ok"
