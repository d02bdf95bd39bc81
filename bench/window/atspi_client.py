#!/usr/bin/python3
"""The window's read as an assistive client sees it, from outside the window's process.

Runs on the AT-SPI bus of the session (the window must already be started with accessibility on): finds the
window "zn580" on the desktop, its "Bağlan" and "Oku" buttons and its status bar, once; presses "Bağlan" and
waits until "Oku" can be pressed and the unit is named; then presses "Oku" through the button's action and reads the status bar's
labels every POLL seconds (one query a label, as a screen reader that watches a status bar does) until one
says "İşlem Tamamlandı". Prints one line of figures:

    read WALL last_busy BUSY press PRESS first_answer FIRST polls N slowest SLOWEST first_text TEXT

WALL is from the press of "Oku" to the answer of the poll that saw "İşlem Tamamlandı" (seconds), BUSY to the
last poll that saw the read still running (the read ended between the two); PRESS how long the button's action
took; FIRST how long the first poll, right after the press, waited for its answer (the window's start of the
read); SLOWEST the slowest poll's answer.

    atspi_client.py [--poll SECONDS] [--timeout SECONDS]
"""
import argparse
import sys
import time

import pyatspi
from gi.repository import Atspi

DONE = "İşlem Tamamlandı"


def find_app(name, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                # Every query goes to the window: without this, libatspi answers names and states from a
                # cache of its own that only events (which this client does not take) would refresh.
                app.set_cache_mask(Atspi.Cache.NONE)
                return app
        time.sleep(0.1)
    sys.exit(f"no application named {name} on the AT-SPI bus")


def find(root, role, name=None):
    def matches(node):
        return node is not None and node.getRole() == role and (name is None or node.name == name)

    found = pyatspi.findDescendant(root, matches, breadth_first=True)
    if found is None:
        sys.exit(f"no {pyatspi.Accessible.getRoleName(root)} child with role {role} {name or ''}")
    return found


def sensitive(node):
    return node.getState().contains(pyatspi.STATE_SENSITIVE)


def labels(bar):
    return [bar.getChildAtIndex(i).name for i in range(bar.childCount)]


def press(button):
    button.queryAction().doAction(0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--poll", type=float, default=1.0)
    parser.add_argument("--timeout", type=float, default=120.0)
    args = parser.parse_args()

    app = find_app("zn580", 30)
    window = find(app, pyatspi.ROLE_FRAME)
    connect = find(window, pyatspi.ROLE_PUSH_BUTTON, "Bağlan")
    read = find(window, pyatspi.ROLE_PUSH_BUTTON, "Oku")
    bar = find(window, pyatspi.ROLE_STATUS_BAR)

    # Connected once "Oku" can be pressed and the unit's name, read on connecting, stands in the bar.
    press(connect)
    deadline = time.monotonic() + 30
    while not (sensitive(read) and any(t.startswith("Cihaz: ") for t in labels(bar))):
        if time.monotonic() > deadline:
            sys.exit(f"not connected: {labels(bar)}")
        time.sleep(0.1)

    start = time.monotonic()
    press(read)
    pressed = time.monotonic() - start
    # The first query right after the press: how long the window's start of the read keeps it from answering.
    polls, slowest, last_busy = 0, 0.0, 0.0
    first_answer, first_text = None, ""
    next_poll = start
    while True:
        time.sleep(max(0.0, next_poll - time.monotonic()))
        asked = time.monotonic()
        texts = labels(bar)
        answered = time.monotonic()
        polls += 1
        slowest = max(slowest, answered - asked)
        if first_answer is None:
            first_answer, first_text = answered - asked, " | ".join(t for t in texts if t)
        if DONE in texts and polls > 1:
            break
        last_busy = answered - start
        if last_busy > args.timeout:
            sys.exit(f"the read did not end: {texts}")
        next_poll = max(next_poll + args.poll, answered)
    # The read ended between the last poll that saw it running and this one: the poll's own step is the
    # figure's resolution.
    print(f"read {answered - start:.3f} last_busy {last_busy:.3f} press {pressed:.3f} first_answer "
          f"{first_answer:.3f} polls {polls} slowest {slowest:.3f} first_text {first_text}", flush=True)


if __name__ == "__main__":
    main()
