"""What a screen reader sees of the running game, read through AT-SPI.

The game's window lists the shown controls of its top screen, each with a
Czech name, a role and its states. Through the notice pages to the menu (its
four entries), the new-game panel (the name box and the two modes, which
appear only with the panel), then into the main game: the question, the four
answers, the ladder step and the three lifelines.

    reader_tree.py GAME_PID
"""
import os
import subprocess
import sys
import time

import pyatspi

GAME = int(sys.argv[1])
# Every wait is a number of looks, long enough for a busy machine; a look that
# finds the game gone ends the test at once.
LOOKS = 240
PAUSE = 0.5


def fail(what, seen=None):
    print("FAIL: " + what)
    if seen is not None:
        print("--- the window's tree:")
        for role, name, desc, states in seen:
            print("  %s | %s | %s | %s" % (role, name, desc, ",".join(sorted(states))))
    sys.exit(1)


def game_alive():
    try:
        os.kill(GAME, 0)
        return True
    except OSError:
        return False


def window():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Otazovna":
            for j in range(app.childCount):
                w = app.getChildAtIndex(j)
                if w is not None and w.getRoleName() == "frame":
                    return w
    return None


STATES = {pyatspi.STATE_CHECKED: "checked", pyatspi.STATE_ENABLED: "enabled", pyatspi.STATE_FOCUSED: "focused"}


def tree():
    """The window's children as (role, name, description, states), and the objects."""
    w = window()
    if w is None:
        return [], []
    rows, objects = [], []
    for i in range(w.childCount):
        c = w.getChildAtIndex(i)
        if c is None:
            continue
        states = {STATES[s] for s in c.getState().getStates() if s in STATES}
        rows.append((c.getRoleName(), c.name, c.description, states))
        objects.append(c)
    return rows, objects


def wait_for(what, found, nudge=None):
    rows = []
    for _ in range(LOOKS):
        if not game_alive():
            fail("the game ended while waiting for " + what, rows)
        try:
            rows, objects = tree()
            result = found(rows, objects)
        except Exception:  # the tree changed while it was read: look again
            result = None
        if result:
            return result
        if nudge:
            nudge()
        time.sleep(PAUSE)
    fail("never saw " + what, rows)


def xdotool(*args):
    subprocess.run(["xdotool"] + list(args), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)


def named(rows, objects, role, name):
    for row, obj in zip(rows, objects):
        if row[0] == role and row[1] == name:
            return row, obj
    return None


MENU = ["Nová hra", "Pokračovat ve hře", "Pravidla a ovládání", "Ukončit hru"]
MODES = ["zúčastnit se rozstřelu", "přejít rovnou do hlavní hry"]

# The notice pages go on with any key; the menu's entries are menu items, in order.
menu = wait_for("the menu's four entries",
                lambda rows, _: [r[1] for r in rows if r[0] == "menu item"] == MENU and rows,
                nudge=lambda: xdotool("key", "space"))
if any(r[0] == "text" for r in menu) or any(r[1] in MODES for r in menu):
    fail("the hidden new-game panel is in the tree", menu)

# "Nová hra" by the screen reader's own action, as a click.
rows, objects = tree()
entry = named(rows, objects, "menu item", "Nová hra")
if entry is None:
    fail("no entry Nová hra", rows)
entry[1].queryAction().doAction(0)
panel = wait_for("the new-game panel",
                 lambda rows, _: named(rows, _, "text", "Jméno") and named(rows, _, "radio button", MODES[1]) and rows)
checked = [r[1] for r in panel if r[0] == "radio button" and "checked" in r[3]]
if len(checked) != 1:
    fail("not exactly one mode is chosen: %r" % checked, panel)

xdotool("type", "--delay", "30", "Jana")
wait_for("the name in the name box", lambda rows, objects: (lambda box: box and box[1].queryText().getText(0, -1) == "Jana")(
    named(rows, objects, "text", "Jméno")))
rows, objects = tree()
named(rows, objects, "radio button", MODES[1])[1].queryAction().doAction(0)
wait_for("the main game's mode chosen", lambda rows, objects: (lambda m: m and "checked" in m[0][3])(
    named(rows, objects, "radio button", MODES[1])))
xdotool("key", "Return")


def main_game(rows, _):
    answers = [r for r in rows if r[0] == "push button" and r[1][:3] in ("A: ", "B: ", "C: ", "D: ")]
    ladder = [r for r in rows if r[0] == "label" and r[1].startswith("Otázka 1 za 1.000 Kč")]
    lifelines = [r for r in rows if r[0] == "push button" and r[1] in ("Žolík 50:50", "Telefon příteli", "Rada publika")]
    question = [r for r in rows if r[0] == "label" and r[1].endswith("?") and not r[1].startswith("Otázka 1 za")]
    if len(answers) == 4 and ladder and len(lifelines) == 3 and question:
        return rows, answers, ladder, lifelines, question
    return None


rows, answers, ladder, lifelines, question = wait_for("the main game's question, answers, ladder and lifelines",
                                                      main_game)
if [a[1][0] for a in answers] != ["A", "B", "C", "D"] or any(len(a[1]) <= 3 for a in answers):
    fail("the answers are not A to D with their texts", rows)
if ladder[0][1] != "Otázka 1 za 1.000 Kč, jistých 0 Kč":
    fail("the ladder step reads %r" % ladder[0][1], rows)
if any(l[2] != "k dispozici" for l in lifelines):
    fail("a lifeline is not available at the first question", rows)
print("menu %s; question %r; answers %s; %s; lifelines %s" %
      (", ".join(MENU), question[0][1], "; ".join(a[1] for a in answers), ladder[0][1],
       ", ".join(l[1] for l in lifelines)))
