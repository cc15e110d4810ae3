#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole game by keyboard with the Orca screen reader listening: each move must be heard
as its result, in order, among the sentences Orca would speak (its debug output).

The same steps on an X server and on a Wayland compositor; only the keys are typed another
way (keysender.py: x11, gnome or kwin, x11 if none is named). Orca needs an X server either
way, for its keymap: on Wayland the compositor's Xwayland. Run on a private session bus with
the accessibility bus up, under a virtual X server:
    xserver.sh dbus-run-session -- a11ybus.sh /usr/bin/python3 orcagame.py PROGRAM
or in a compositor's session (waylandgame.sh):
    a11ybus.sh --platform wayland /usr/bin/python3 orcagame.py PROGRAM gnome|kwin
TORVAK_QT_VERSION names the Qt the program was built with, which decides how it sends a move's
message.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

WAIT = 120.0
if not os.environ.get("TORVAK_QT_VERSION"):
    sys.exit("orcagame.py: TORVAK_QT_VERSION names no Qt; the test sets it to the program's")
QT_VERSION = tuple(int(part) for part in os.environ["TORVAK_QT_VERSION"].split(".")[:2])
program = sys.argv[1]
display = sys.argv[2] if len(sys.argv) > 2 else "x11"
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
import keysender  # noqa: E402

work = tempfile.mkdtemp(prefix="orcagame.")
debug_file = os.path.join(work, "orca-debug.txt")
procs = []


failed = False


def fail(message):
    global failed
    failed = True
    print("FAIL: " + message, file=sys.stderr)
    spoken = speech()
    print("Orca said:\n  " + "\n  ".join(spoken[-30:]), file=sys.stderr)
    sys.exit(1)


def speech():
    try:
        with open(debug_file, encoding="utf-8", errors="replace") as f:
            # A sentence may run over lines, as a name with line breaks does.
            return re.findall(r"SPEECH OUTPUT: '(.*?)' ?\{", f.read(), re.DOTALL)
    except FileNotFoundError:
        return []


heard = 0  # sentences already matched: each expectation is looked for after the last one


def hear(what, expected):
    """Waits for a sentence after those heard so far that expected accepts: a pattern of the
    whole sentence, or a test of the sentence at an index of all spoken. Returns its match."""
    global heard
    said = expected if callable(expected) else lambda spoken, i: re.fullmatch(expected, spoken[i])
    deadline = time.monotonic() + WAIT
    while True:
        spoken = speech()
        for i in range(heard, len(spoken)):
            m = said(spoken, i)
            if m:
                heard = i + 1
                return m
        for p in procs:
            if p.poll() is not None:
                fail("%s ended while waiting for %s" % (p.args, what))
        if time.monotonic() > deadline:
            fail("Orca never said %s (%s)" % (what, getattr(said, "expected", "/%s/" % expected)))
        time.sleep(0.1)


def key(name):
    keys.key(name)


# Where Orcas differ in saying the same thing. The window: "T O R V A K frame." up to Orca 48,
# the title alone from Orca 49 on.
WINDOW = r"\s*T O R V A K\s*(?:frame\.?)?"


# A button: "neues Spiel push button." from Orca 43, "neues Spiel button." from Orca 48.
def button(name):
    return r"\s*%s (?:push )?button\.?" % name


# A move's message, as the program sends it with its Qt. Before Qt 6.8 a notification of the
# window, which Orca speaks with its role word first: "notification TEXT." in one sentence
# (Orca 43), or "notification" in a sentence of its own before "TEXT" (Orca 48). From Qt 6.8
# on the window's announcement: "TEXT" alone, no role word before it.
NOTIFICATION = r"notification\.?"
if QT_VERSION < (6, 8):
    def message(pattern):
        def said(spoken, i):
            return (re.fullmatch(r"notification %s\.?" % pattern, spoken[i])
                    or (i > 0 and re.fullmatch(NOTIFICATION, spoken[i - 1])
                        and re.fullmatch(r"%s\.?" % pattern, spoken[i])))
        said.expected = "a notification /%s/" % pattern
        return said
else:
    def message(pattern):
        def said(spoken, i):
            return (not (i > 0 and re.fullmatch(NOTIFICATION, spoken[i - 1]))
                    and re.fullmatch(r"%s\.?" % pattern, spoken[i]))
        said.expected = "an announcement /%s/" % pattern
        return said


# How the debug output names the application: "[application | Torvak]" from Orca 43,
# "[application: 'Torvak']" from Orca 48, "[application: 'Torvak' (0x...)]" from Orca 49.
APPLICATION = r"\[application(?: \| |: ')Torvak(?:' \(0x[0-9a-f]+\)|')?\]"


# Orca's settings in a home of its own, so that neither the user's nor another test's apply.
env = dict(os.environ)
for var, sub in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                 ("XDG_CACHE_HOME", "cache"), ("XDG_RUNTIME_DIR", "runtime")):
    env[var] = os.path.join(work, sub)
    os.makedirs(env[var], mode=0o700)

orca = subprocess.Popen([sys.executable, os.path.join(here, "orcaspeech.py"), debug_file,
                         os.path.join(work, "orca-settings")], env=env,
                        stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "orca.log"), "w"))
procs.append(orca)
keys = None
try:
    hear("that it is on", r"Screen reader on\.")
    keys = keysender.sender(display)
    game = subprocess.Popen([program])
    procs.append(game)
    keys.give_keyboard(game.pid)
    hear("the window", WINDOW)
    hear("the first button", button("neues Spiel"))

    card = r"(?:Herz|Karo|Pik|Kreuz) (?:Ass|König|Dame|Bube|10|9|8|7)"
    row = r"(%s), (%s), (%s), (%s), (%s)" % ((card,) * 5)

    key("space")
    dealt = hear("player 1's row", message(r"Spieler 1: %s" % row)).groups()

    # The third click uses up the allowance, even on a marked card; the fourth marks nothing.
    for k, p, said in (("2", 1, ", markiert"), ("4", 3, ", markiert"), ("2", 1, ", markiert"),
                       ("5", 4, ": keine Markierung mehr frei")):
        key(k)
        hear("card %d after key %s" % (p + 1, k), message(re.escape(dealt[p] + said)))

    key("Tab")
    hear("the exchange button", button("Karten tauschen"))
    key("space")
    after = hear("player 1's row after the exchange", message(r"Spieler 1: %s" % row)).groups()
    kept = [after[p] == dealt[p] for p in range(5)]
    if kept[0:5:2] != [True] * 3:
        fail("cards not marked were exchanged: %s became %s" % (dealt, after))

    key("Tab")
    hear("the show button", button("alle Karten zeigen"))
    key("space")
    hear("player 2's row", message(r"Spieler 2: %s" % row))

    key("Tab")
    hear("the scoring button", button("gewonnen"))
    key("space")
    hear("both points lines", message(r"Spieler 1, Punkte = \d+\. Spieler 2, Punkte = \d+"))

    key("q")
    hear("player 1's 100-euro note", message(r"100-Euro-Schein, Spieler 1"))
    key("s")
    hear("player 2's 200-euro note", message(r"200-Euro-Schein, Spieler 2"))

    # The rules window: read out when it opens, and the focus back on the button it left.
    key("F1")
    rules = hear("the rules window", r"(?s)Torvak – Spielregeln dialog (.*)").group(1)
    for row in ("bis zu drei Karten tauschen", "ein Paar: 20 Punkte", "Straße Ass bis 10: 200 Punkte",
                "1 bis 5: klickt die Karten von Spieler 1 an", "Esc: schließt sie wieder"):
        if row not in rules:
            fail("the rules window read without \"%s\"" % row)
    hear("its button", button("Schließen"))
    key("Escape")
    hear("the button left", button("gewonnen"))

    with open(debug_file, encoding="utf-8", errors="replace") as f:
        if not re.search(APPLICATION, f.read()):
            fail("Orca does not know the application as Torvak")
    print("orca game: ok")
finally:
    if keys is not None:
        keys.close()
    # Orca, its application just gone, at times spends two minutes over its own end (a passing
    # game then took 130 s under load): each is given a few seconds, then killed.
    for p in reversed(procs):
        if p.poll() is None:
            p.terminate()
            try:
                p.wait(timeout=10)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
    # With TORVAK_E2E_LOGS naming a folder, a failed game leaves Orca's debug output and log there.
    if (failed or sys.exc_info()[0] not in (None, SystemExit)) and os.environ.get("TORVAK_E2E_LOGS"):
        kept = os.path.join(os.environ["TORVAK_E2E_LOGS"], "orcagame-%d" % os.getpid())
        os.makedirs(kept, exist_ok=True)
        for name in ("orca-debug.txt", "orca.log"):
            if os.path.exists(os.path.join(work, name)):
                subprocess.run(["cp", os.path.join(work, name), kept])
    subprocess.run(["rm", "-rf", work])
