#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the program's accessible tree the way a screen reader does, through
AT-SPI, for the end-to-end test. Runs beside the program and answers one
command per line on stdin with one JSON line on stdout:

  baum        the program's tree: name, role (its name and number),
              description, value, text, extents on the screen, states and
              label relations of each node
  ereignisse  the description and value changes heard since the last call
  drücken N   runs the first action of the node named N, as a reader's
              "activate" does; answers with the action's name
  prozess N   reads from now on the program of process N (a program just
              ended may still be listed for a moment); answers true

Events are only sent to a reader that listens, so it listens from the start.
"""
import json
import sys

import pyatspi
from gi.repository import GLib

PROGRAMM = "Ostrelund Tintaro"
ereignisse = []
prozess = None


def wert(knoten):
    try:
        return knoten.queryValue().currentValue
    except NotImplementedError:
        return None


def text(knoten):
    try:
        t = knoten.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return None


def flaeche(knoten):
    try:
        r = knoten.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return [r.x, r.y, r.width, r.height]
    except NotImplementedError:
        return None


def beschriftet_von(knoten):
    namen = []
    for relation in knoten.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(relation.getNTargets()):
                namen.append(relation.getTarget(i).name)
    return namen


def zustaende(knoten):
    menge = knoten.getState()
    return [pyatspi.stateToString(z) for z in menge.getStates()]


def knoten_lesen(knoten, tiefe=0):
    eintrag = {
        "name": knoten.name,
        "rolle": knoten.getRoleName(),
        # The role itself: at-spi2-core renames some roles (2.56 says
        # "button" where 2.46 said "push button"), their numbers stay.
        "rollenwert": int(knoten.getRole()),
        "beschreibung": knoten.description,
        "wert": wert(knoten),
        "text": text(knoten),
        "flaeche": flaeche(knoten),
        "zustaende": zustaende(knoten),
        "beschriftet_von": beschriftet_von(knoten),
        "kinder": [],
    }
    if tiefe < 12:
        for kind in knoten:
            if kind is not None:
                eintrag["kinder"].append(knoten_lesen(kind, tiefe + 1))
    return eintrag


def programm():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == PROGRAMM and prozess in (None, app.get_process_id()):
            return app
    return None


def finden(knoten, name):
    if knoten.name == name:
        return knoten
    for kind in knoten:
        if kind is not None:
            treffer = finden(kind, name)
            if treffer is not None:
                return treffer
    return None


def druecken(auftrag):
    # "NAME" runs the first action, "NAME|ACTION" the one of that name.
    name, _, gewuenscht = auftrag.partition("|")
    knoten = finden(programm(), name)
    if knoten is None:
        return None
    aktion = knoten.queryAction()
    namen = [aktion.getName(i) for i in range(aktion.nActions)]
    nummer = namen.index(gewuenscht) if gewuenscht in namen else (0 if not gewuenscht else -1)
    if nummer < 0:
        return {"aktionen": namen}
    aktion.doAction(nummer)
    return namen[nummer]


def gehoert(ereignis):
    quelle = ereignis.source
    eintrag = {"art": ereignis.type, "name": quelle.name if quelle else None}
    if ereignis.type.endswith("accessible-description"):
        eintrag["beschreibung"] = quelle.description if quelle else None
    else:
        eintrag["wert"] = wert(quelle) if quelle else None
    ereignisse.append(eintrag)


def antworten(quelle, bedingung):
    global prozess
    zeile = sys.stdin.readline()
    if not zeile:
        pyatspi.Registry.stop()
        return False
    befehl = zeile.strip()
    if befehl == "baum":
        app = programm()
        antwort = knoten_lesen(app) if app is not None else None
    elif befehl == "ereignisse":
        antwort = list(ereignisse)
        ereignisse.clear()
    elif befehl.startswith("drücken "):
        antwort = druecken(befehl[len("drücken "):])
    elif befehl.startswith("prozess "):
        prozess = int(befehl[len("prozess "):])
        antwort = True
    else:
        antwort = {"fehler": befehl}
    print(json.dumps(antwort), flush=True)
    return True


pyatspi.Registry.registerEventListener(
    gehoert, "object:property-change:accessible-description",
    "object:property-change:accessible-value")
GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP, antworten)
print(json.dumps("bereit"), flush=True)
pyatspi.Registry.start()
