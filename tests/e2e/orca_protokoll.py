#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the Orca screen reader with its debug log written line by line, so
that a test can follow what Orca says ("SPEECH OUTPUT" lines) while it runs.
Orca itself opens its log with a block buffer, which holds back the last
lines until Orca ends. Orca also refuses to start while any other Orca of
the same user runs (another test's, on its own bus and display); each
test's Orca is its own. Arguments are Orca's own."""
import builtins
import runpy
import sys

_oeffnen = builtins.open


def zeilenweise(datei, modus="r", *argumente, **optionen):
    if modus == "w" and not argumente and "buffering" not in optionen:
        optionen["buffering"] = 1
    return _oeffnen(datei, modus, *argumente, **optionen)


builtins.open = zeilenweise
sys.argv = ["orca"] + sys.argv[1:]
start = runpy.run_path("/usr/bin/orca", run_name="orca_start")["main"]
start.__globals__["otherOrcas"] = lambda: []
sys.exit(start())
