#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole game played the way a screen reader user plays it: through the accessibility bus
(AT-SPI) and keys, never the mouse, reading the names and states after each step and
listening for the events that tell of their changes.

Run under a virtual X server and a private session bus with the accessibility bus up:
    xserver.sh dbus-run-session -- a11ybus.sh /usr/bin/python3 accessiblegame.py PROGRAM
"""
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

TITLE = "             T O R V A K  "
WAIT = 15.0

program = sys.argv[1]
events = []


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


def descendants(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find_frame():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None:
            continue
        for j in range(app.get_child_count()):
            window = app.get_child_at_index(j)
            if window is not None and window.get_name() == TITLE:
                return window
    return None


def states(node):
    return node.get_state_set()


def showing(node):
    return states(node).contains(Atspi.StateType.SHOWING)


def selected(node):
    return states(node).contains(Atspi.StateType.SELECTED) and states(node).contains(Atspi.StateType.CHECKED)


def press(node):
    names = [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]
    if "Press" not in names:
        fail("%r offers no press, only %s" % (node.get_name(), names))
    Atspi.Action.do_action(node, names.index("Press"))


def key(symbol):
    # The X keysym of a digit or of an unshifted letter key is its character's code.
    Atspi.generate_keyboard_event(ord(symbol.lower()), None, Atspi.KeySynthType.SYM)


def heard(kind, node):
    pump()
    return any(t.startswith(kind) and s == node for t, s in events)


listener = Atspi.EventListener.new(on_event)
listener.register("object:state-changed:checked")
listener.register("object:property-change:accessible-name")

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
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "T O R V A K",
                    "windowfocus", "--sync"], check=True, timeout=WAIT, stdout=subprocess.DEVNULL)

    def names(row):
        return [c.get_name() for c in row]

    press(buttons[0])
    wait_for("player 1's row face up",
             lambda: all(n != "verdeckte Karte" for n in names(top)))
    if names(bottom) != ["verdeckte Karte"] * 5:
        fail("player 2's row shows after a new game: %s" % names(bottom))
    dealt = names(top)

    # Two marks by key, one by the card's action; the fourth click finds the allowance used up.
    # Keys reach the program in the order they are typed, so a stake laid by a later key
    # tells that the earlier ones have been handled.
    key("2")
    wait_for("card 2 marked by its key", lambda: selected(top[1]) and top[1].get_name().endswith(", markiert"))
    wait_for("the mark of card 2 announced", lambda: heard("object:state-changed:checked", top[1]))
    press(top[3])
    wait_for("card 4 marked by its action", lambda: selected(top[3]))
    key("2")
    key("5")
    key("W")
    wait_for("player 1's 200-euro note laid by its key", lambda: showing(notes[1]))
    if [selected(c) for c in top] != [False, True, False, True, False]:
        fail("marks after four clicks: %s" % [selected(c) for c in top])

    press(buttons[1])
    wait_for("the exchange", lambda: not selected(top[1]) and not selected(top[3]))
    after = names(top)
    for p in range(5):
        if (after[p] == dealt[p]) != (p not in (1, 3)):
            fail("exchange: %s became %s" % (dealt, after))
    if not heard("object:property-change:accessible-name", top[1]):
        fail("no name change was announced for an exchanged card")
    key("1")
    key("Q")
    wait_for("player 1's 100-euro note laid by its key", lambda: showing(notes[0]))
    if selected(top[0]):
        fail("a card was marked after the exchange")

    press(buttons[2])
    wait_for("player 2's row face up", lambda: all(n != "verdeckte Karte" for n in names(bottom)))

    press(buttons[3])
    wait_for("both points lines",
             lambda: points[0].get_name().startswith("Spieler 1, Punkte = ")
             and points[1].get_name().startswith("Spieler 2, Punkte = "))

    press(captions[3])
    wait_for("player 2's 200-euro note laid by its caption's action", lambda: showing(notes[3]))
    if showing(notes[2]):
        fail("a stake that was not laid is exposed")

    press(buttons[0])
    wait_for("the new game taking the notes off", lambda: not any(showing(n) for n in notes))
    wait_for("the points lines emptied", lambda: [p.get_name() for p in points] == ["Spieler 1", "Spieler 2"])
    wait_for("player 1's new row face up", lambda: all(n != "verdeckte Karte" for n in names(top)))
    print("accessible game: ok")
finally:
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            proc.kill()
