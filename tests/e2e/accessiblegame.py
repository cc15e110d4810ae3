#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole game played the way a screen reader user plays it: through the accessibility bus
(AT-SPI) and keys, never the mouse, reading the names and states after each step and
listening for the events that tell of their changes and for what the program announces.

The same steps on an X server and on a Wayland compositor; only the keys are typed another
way (keysender.py: x11, gnome or kwin, x11 if none is named). Run on a private session bus
with the accessibility bus up, under a virtual X server:
    xserver.sh dbus-run-session -- a11ybus.sh /usr/bin/python3 accessiblegame.py PROGRAM
or in a compositor's session (waylandgame.sh):
    a11ybus.sh --platform wayland /usr/bin/python3 accessiblegame.py PROGRAM gnome|kwin
"""
import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import keysender  # noqa: E402

TITLE = "             T O R V A K  "
RULES_TITLE = "Torvak – Spielregeln"
# Long enough for a loaded machine: a condition that holds ends the wait at once.
WAIT = 60.0

program = sys.argv[1]
display = sys.argv[2] if len(sys.argv) > 2 else "x11"
events = []
announced = []  # what the program announced, in order


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, condition, timeout=WAIT):
    """Polls condition, dispatching the bus's events meanwhile, until it holds."""
    deadline = time.monotonic() + timeout
    while True:
        pump()
        try:
            result = condition()
        except GLib.Error:
            result = None
        if result:
            return result
        if time.monotonic() > deadline:
            fail("timed out waiting for " + what)
        if proc.poll() is not None:
            fail("the program ended while waiting for " + what)
        time.sleep(0.05)


def on_event(event):
    events.append((event.type, event.source))


def on_shown(event):
    # Where Qt has no announcement (before 6.8), one is a notification shown; its name is
    # asked now, while it is kept.
    try:
        if event.detail1 and event.source.get_role() == Atspi.Role.NOTIFICATION:
            announced.append(event.source.get_name())
    except GLib.Error:
        pass


def on_announcement(event):
    # From Qt 6.8 on, the window's announcement, which carries its message.
    if isinstance(event.any_data, str):
        announced.append(event.any_data)


def was_announced(message):
    pump()
    return message in announced


def descendants(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find_window(title):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None:
            continue
        for j in range(app.get_child_count()):
            window = app.get_child_at_index(j)
            if window is not None and window.get_name() == title:
                return window
    return None


def find_frame():
    return find_window(TITLE)


def states(node):
    return node.get_state_set()


def showing(node):
    return states(node).contains(Atspi.StateType.SHOWING)


def focused(node):
    return states(node).contains(Atspi.StateType.FOCUSED)


def active(node):
    return states(node).contains(Atspi.StateType.ACTIVE)


def selected(node):
    return states(node).contains(Atspi.StateType.SELECTED) and states(node).contains(Atspi.StateType.CHECKED)


def press(node):
    names = [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]
    if "Press" not in names:
        fail("%r offers no press, only %s" % (node.get_name(), names))
    Atspi.Action.do_action(node, names.index("Press"))


def key(name):
    keys.key(name)


def heard(kind, node):
    pump()
    return any(t.startswith(kind) and s == node for t, s in events)


def simplified(title):
    # As KWin keeps a title.
    return " ".join(title.split())


def frames():
    """Where the compositor placed each window, by title: its frame as left, top, width,
    height, the window it is a dialog of and whether it is modal to the compositor."""
    lines = subprocess.run([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "compositor.py"),
                            display + "-frames"], check=True, capture_output=True, text=True, timeout=2 * WAIT).stdout
    placed = {}
    for title, frame, parent, modal in (line.split("\t") for line in lines.splitlines()):
        placed[simplified(title)] = (*map(int, frame.split()), simplified(parent), modal == "modal")
    return placed


def check_centred_over_table():
    # A dialog of the table's, centred across it and wholly over it: in height mutter puts a
    # dialog a third of the way down, not halfway. GNOME Shell also takes it as modal (told
    # by Qt from 6.8 on, by the program before); KWin 5 is told only the parent.
    def centred():
        placed = frames()
        (tx, ty, tw, th, _, _), (rx, ry, rw, rh, parent, modal) = (placed[simplified(t)] for t in (TITLE, RULES_TITLE))
        return abs((rx + rw / 2) - (tx + tw / 2)) <= 2 and tx <= rx and rx + rw <= tx + tw \
            and ty <= ry and ry + rh <= ty + th and parent == simplified(TITLE) and (modal or display != "gnome")

    # Placed as the compositor gets to it.
    deadline = time.monotonic() + WAIT
    while not centred():
        if time.monotonic() > deadline:
            fail("the rules window is not centred over the table: %s" % frames())
        time.sleep(0.1)
    print("placed by the compositor: %s" % frames())


listener = Atspi.EventListener.new(on_event)
listener.register("object:state-changed:checked")
listener.register("object:property-change:accessible-name")
shown_listener = Atspi.EventListener.new(on_shown)
shown_listener.register("object:state-changed:showing")
announcement_listener = Atspi.EventListener.new(on_announcement)
announcement_listener.register("object:announcement")

keys = keysender.sender(display)

proc = subprocess.Popen([program])
try:
    frame = wait_for("the table window on the bus", find_frame)
    if frame.get_role() != Atspi.Role.FRAME:
        fail("the window is a %s, not a frame" % frame.get_role().value_nick)

    def tree():
        nodes = list(descendants(frame))
        cards = sorted((n for n in nodes if n.get_description().startswith("Spieler ")),
                       key=lambda n: n.get_description())
        if len(cards) != 10:
            return None
        by_name = {}
        for n in nodes:
            by_name.setdefault(n.get_name(), n)
        return cards, by_name, nodes

    cards, by_name, nodes = wait_for("the ten cards", tree)
    top, bottom = cards[:5], cards[5:]
    for p, card in enumerate(cards):
        want = "Spieler %d, Karte %d" % (p // 5 + 1, p % 5 + 1)
        if card.get_description() != want:
            fail("card %d is described as %r" % (p, card.get_description()))
        if card.get_name() != "verdeckte Karte":
            fail("card %d reads %r before any game" % (p, card.get_name()))
    if any(c.get_role() != Atspi.Role.PUSH_BUTTON for c in top):
        fail("player 1's cards are not buttons")
    if any(c.get_role() == Atspi.Role.PUSH_BUTTON for c in bottom):
        fail("a card of player 2 is a button")

    def named(name):
        node = by_name.get(name)
        if node is None:
            fail("nothing named %r" % name)
        return node

    buttons = [named(n) for n in ("neues Spiel", " Karten tauschen", "alle Karten zeigen", "gewonnen")]
    notes = [named(n) for n in ("100-Euro-Schein, Spieler 1", "200-Euro-Schein, Spieler 1",
                                "100-Euro-Schein, Spieler 2", "200-Euro-Schein, Spieler 2")]
    captions = [named("Spieler %d\n%d Euro, klick hier" % (player, amount)) for player in (1, 2) for amount in (100, 200)]
    points = [named("Spieler 1, Label1"), named("Spieler 2, Label2")]
    if any(showing(n) for n in notes):
        fail("a banknote is exposed before any stake")

    # The keys go to the window that has the keyboard, as they would from a player.
    keys.give_keyboard(proc.pid)
    wait_for("the window active", lambda: active(frame))
    wait_for("the focus on the first button", lambda: focused(buttons[0]))

    def names(row):
        return [c.get_name() for c in row]

    def row_said(player, row):
        return "Spieler %d: %s" % (player, ", ".join(names(row)))

    key("space")
    wait_for("player 1's row face up",
             lambda: all(n != "verdeckte Karte" for n in names(top)))
    if names(bottom) != ["verdeckte Karte"] * 5:
        fail("player 2's row shows after a new game: %s" % names(bottom))
    dealt = names(top)
    wait_for("the dealt row announced", lambda: was_announced(row_said(1, top)))

    # Two marks by key, one by the card's action; the fourth click finds the allowance used up.
    # Keys reach the program in the order they are typed, so a stake laid by a later key
    # tells that the earlier ones have been handled.
    key("2")
    wait_for("card 2 marked by its key", lambda: selected(top[1]) and top[1].get_name().endswith(", markiert"))
    wait_for("the mark of card 2 announced", lambda: heard("object:state-changed:checked", top[1]))
    wait_for("the mark of card 2 said", lambda: was_announced(dealt[1] + ", markiert"))
    press(top[3])
    wait_for("card 4 marked by its action", lambda: selected(top[3]))
    key("2")
    key("5")
    key("w")
    wait_for("player 1's 200-euro note laid by its key", lambda: showing(notes[1]))
    if [selected(c) for c in top] != [False, True, False, True, False]:
        fail("marks after four clicks: %s" % [selected(c) for c in top])
    wait_for("the note announced", lambda: was_announced("200-Euro-Schein, Spieler 1"))
    if not was_announced(dealt[4] + ": keine Markierung mehr frei"):
        fail("the fourth click was not told that no mark is left: %s" % announced)

    # Tab moves the focus on, and Space presses the button that has it.
    key("Tab")
    wait_for("the focus on the exchange button", lambda: focused(buttons[1]))
    if focused(buttons[0]):
        fail("the first button kept the focus after Tab")
    key("space")
    wait_for("the exchange", lambda: not selected(top[1]) and not selected(top[3]))
    after = names(top)
    for p in range(5):
        if (after[p] == dealt[p]) != (p not in (1, 3)):
            fail("exchange: %s became %s" % (dealt, after))
    if not heard("object:property-change:accessible-name", top[1]):
        fail("no name change was announced for an exchanged card")
    wait_for("the row after the exchange announced", lambda: was_announced(row_said(1, top)))
    key("1")
    key("q")
    wait_for("player 1's 100-euro note laid by its key", lambda: showing(notes[0]))
    if selected(top[0]):
        fail("a card was marked after the exchange")

    press(buttons[2])
    wait_for("player 2's row face up", lambda: all(n != "verdeckte Karte" for n in names(bottom)))
    wait_for("player 2's row announced", lambda: was_announced(row_said(2, bottom)))

    press(buttons[3])
    wait_for("both points lines",
             lambda: points[0].get_name().startswith("Spieler 1, Punkte = ")
             and points[1].get_name().startswith("Spieler 2, Punkte = "))
    wait_for("the points announced", lambda: was_announced("%s. %s" % tuple(p.get_name() for p in points)))

    # F1 opens the rules window over the table, with the keyboard; a table key typed there
    # lays no note; Escape closes it and gives the focus back to the button that had it.
    key("F1")
    rules = wait_for("the rules window", lambda: find_window(RULES_TITLE))
    if rules.get_role() != Atspi.Role.DIALOG:
        fail("the rules window is a %s, not a dialog" % rules.get_role().value_nick)
    wait_for("the rules window active", lambda: active(rules) and not active(frame))
    if display in ("gnome", "kwin"):
        check_centred_over_table()
    close = wait_for("the rules window's button", lambda: next(
        (n for n in descendants(rules) if n.get_name() == "Schließen"), None))
    wait_for("the focus on the rules window's button", lambda: focused(close))
    # A reader follows what is focused: one object, the button.
    others = [n.get_role().value_nick for n in descendants(rules) if n != close and focused(n)]
    if others:
        fail("besides its button the rules window reports as focused: %s" % others)
    key("s")
    key("Escape")
    wait_for("the rules window closed", lambda: find_window(RULES_TITLE) is None or not showing(rules))
    wait_for("the table active again", lambda: active(frame))
    wait_for("the focus back on the exchange button", lambda: focused(buttons[1]))
    key("a")
    wait_for("player 2's 100-euro note laid by its key", lambda: showing(notes[2]))
    if showing(notes[3]):
        fail("a key typed in the rules window reached the table: player 2's 200-euro note lies")

    press(captions[3])
    wait_for("player 2's 200-euro note laid by its caption's action", lambda: showing(notes[3]))

    press(buttons[0])
    wait_for("the new game taking the notes off", lambda: not any(showing(n) for n in notes))
    wait_for("the points lines emptied", lambda: [p.get_name() for p in points] == ["Spieler 1", "Spieler 2"])
    wait_for("player 1's new row face up", lambda: all(n != "verdeckte Karte" for n in names(top)))
    print("accessible game (%s): ok" % display)
finally:
    keys.close()
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            proc.kill()
