#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the Orca screen reader with its debug log written line by line, so
that a test can follow what Orca says ("SPEECH OUTPUT" lines) while it runs.
Orca itself opens its log with a block buffer, which holds back the last
lines until Orca ends. Arguments are Orca's own.

Orca refuses to start beside another screen reader of its session, which it
looks for as any process of the user named orca on the whole machine
(pgrep -u UID -x orca). Tests side by side, and a Debian 13 root that
shares the machine's processes, each run an Orca of their own on a private
session bus: here only an Orca on this session bus counts."""
import builtins
import os
import runpy
import shlex
import subprocess
import sys

_oeffnen = builtins.open
_starten = subprocess.Popen


def zeilenweise(datei, modus="r", *argumente, **optionen):
    if modus == "w" and not argumente and "buffering" not in optionen:
        optionen["buffering"] = 1
    return _oeffnen(datei, modus, *argumente, **optionen)


def nur_diese_sitzung(befehl, *argumente, **optionen):
    if isinstance(befehl, str) and befehl.startswith("pgrep -u ") and befehl.endswith(" -x orca"):
        bus = "DBUS_SESSION_BUS_ADDRESS=" + os.environ.get("DBUS_SESSION_BUS_ADDRESS", "")
        befehl = "for p in $(%s); do grep -qzxF -e %s /proc/$p/environ 2>/dev/null && echo $p; done" % (
            befehl, shlex.quote(bus))
    return _starten(befehl, *argumente, **optionen)


builtins.open = zeilenweise
subprocess.Popen = nur_diese_sitzung
sys.argv = ["orca"] + sys.argv[1:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
