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
  grenzen     asks every text of the program (its windows' and dialogs')
              for the piece at, before and after every offset by every
              boundary and granularity, each with a timeout of a second;
              answers the texts asked, the number of questions, the longest
              answer's milliseconds and the first failures
  wert N Z    sets the value of the node named N to Z; answers true

Events are only sent to a reader that listens, so it listens from the start.
"""
import json
import sys
import time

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


GRENZEN = [("char", pyatspi.TEXT_BOUNDARY_CHAR), ("word start", pyatspi.TEXT_BOUNDARY_WORD_START),
           ("word end", pyatspi.TEXT_BOUNDARY_WORD_END), ("sentence start", pyatspi.TEXT_BOUNDARY_SENTENCE_START),
           ("sentence end", pyatspi.TEXT_BOUNDARY_SENTENCE_END), ("line start", pyatspi.TEXT_BOUNDARY_LINE_START),
           ("line end", pyatspi.TEXT_BOUNDARY_LINE_END)]
KOERNUNGEN = [("char", pyatspi.TEXT_GRANULARITY_CHAR), ("word", pyatspi.TEXT_GRANULARITY_WORD),
              ("sentence", pyatspi.TEXT_GRANULARITY_SENTENCE), ("line", pyatspi.TEXT_GRANULARITY_LINE),
              ("paragraph", pyatspi.TEXT_GRANULARITY_PARAGRAPH)]


def zeitueberschritten(fehler):
    # libatspi's and D-Bus's words for a call that timed out (at-spi2-core
    # 2.46 and 2.56), and for any later call to a program found hung.
    text = str(fehler)
    return any(zeichen in text for zeichen in ("appears to be hung", "Did not receive a reply", "Timeout",
                                                "NoReply", "timed out"))


def fragen(frage):
    """The answer and its milliseconds. A timed-out question is asked once
    more (a loaded machine may stall once; a hung program never answers).
    A refusal (a question the toolkit does not know) is an answer too:
    ("verweigert", its words)."""
    for versuch in range(2):
        beginn = time.monotonic()
        try:
            antwort = frage()
            return antwort, (time.monotonic() - beginn) * 1000
        except GLib.Error as fehler:
            if not zeitueberschritten(fehler):
                return ("verweigert", str(fehler)), (time.monotonic() - beginn) * 1000
            if versuch == 1:
                raise


def textknoten(knoten, tiefe=0):
    try:
        knoten.queryText()
        yield knoten
    except NotImplementedError:
        pass
    if tiefe < 12:
        for kind in knoten:
            if kind is not None:
                yield from textknoten(kind, tiefe + 1)


def grenzen_fragen():
    pyatspi.setTimeout(1000, 1000)
    felder, fehler, verweigert = [], [], set()
    anzahl, laengste = 0, 0.0
    try:
        for knoten in list(textknoten(programm())):
            t = knoten.queryText()
            ganz = t.getText(0, -1)
            felder.append({"name": knoten.name, "rolle": knoten.getRoleName(), "text": ganz})
            fragen_je_stelle = [(f"{name} {art}", getattr(t, art), grenze)
                                for art in ("getTextAtOffset", "getTextBeforeOffset", "getTextAfterOffset")
                                for name, grenze in GRENZEN]
            fragen_je_stelle += [(f"{name} getStringAtOffset", t.getStringAtOffset, koernung)
                                 for name, koernung in KOERNUNGEN]
            for stelle in [-2, -1] + list(range(len(ganz) + 2)):
                for was, frage, art in fragen_je_stelle:
                    wo = f"{knoten.name or knoten.getRoleName()} '{ganz}' {was} at {stelle}"
                    try:
                        antwort, ms = fragen(lambda: frage(stelle, art))
                    except GLib.Error as ausfall:
                        fehler.append(f"{wo}: no answer within a second, twice ({ausfall})")
                        return {"felder": felder, "fragen": anzahl, "laengste": laengste, "fehler": fehler}
                    anzahl += 1
                    laengste = max(laengste, ms)
                    if antwort[0] == "verweigert":
                        # Qt 6.4 knows no GetStringAtOffset.
                        if not was.endswith("getStringAtOffset") and len(fehler) < 10:
                            fehler.append(f"{wo}: refused ({antwort[1]})")
                        verweigert.add(was.split(" ")[-1])
                        continue
                    stueck, anfang, ende = antwort
                    passt = (anfang, ende, stueck) == (-1, -1, "") or (
                        0 <= anfang <= ende <= len(ganz) and stueck == ganz[anfang:ende])
                    if not passt and len(fehler) < 10:
                        fehler.append(f"{wo}: {antwort!r}")
    except GLib.Error as ausfall:
        fehler.append(f"the tree: no answer ({ausfall})")
    finally:
        pyatspi.setTimeout(800, 15000)  # libatspi's own
    return {"felder": felder, "fragen": anzahl, "laengste": laengste, "fehler": fehler,
            "verweigert": sorted(verweigert)}


def wert_setzen(auftrag):
    name, _, zahl = auftrag.rpartition(" ")
    knoten = finden(programm(), name)
    if knoten is None:
        return None
    knoten.queryValue().currentValue = float(zahl)
    return True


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
    elif befehl == "grenzen":
        antwort = grenzen_fragen()
    elif befehl.startswith("wert "):
        antwort = wert_setzen(befehl[len("wert "):])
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
