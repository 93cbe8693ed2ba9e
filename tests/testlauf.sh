#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one test program as ctest starts it, in a room of its own, so that
# tests may run side by side: a fresh HOME, XDG folders and runtime folder,
# and the sanitizers' reports of every process the test starts (the program
# under test and its clipboard keeper among them, whose output nobody reads)
# written to files. Any report fails the test. No process of the test may
# outlive it: what is still running a few seconds after the end is ended.
#   tests/testlauf.sh PROGRAM [ARGUMENTS...]
set -uo pipefail
hier=$(cd "$(dirname "$0")" && pwd)
raum=$(mktemp -d "${TMPDIR:-/tmp}/tintaro-test.XXXXXX")
trap 'rm -rf "$raum"' EXIT
mkdir -p "$raum/home/.config" "$raum/home/.cache" "$raum/home/.local/share" "$raum/laufzeit" "$raum/berichte"
chmod 700 "$raum/home" "$raum/laufzeit"
# Under root a test runs some of its processes (sway and what runs on it) as
# another user, and they too must write their reports, or AddressSanitizer
# ends them at their start: that user may pass through the room, not list it,
# and put files into the reports folder, not list it nor touch others' files.
chmod 711 "$raum"
chmod 1733 "$raum/berichte"

# Mesa's DRI drivers stay loaded to each process's end (tests/treiberhalter.c),
# by a preload that the program's build tree holds.
baum=$(dirname "$(realpath "$1")")
until [ -e "$baum/CMakeCache.txt" ] || [ "$baum" = / ]; do baum=$(dirname "$baum"); done
halter=$baum/tests/treiberhalter.so
if [ ! -e "$halter" ]; then
  echo "testlauf: no $halter: is $1 in a build tree?" >&2
  exit 1
fi

# Leaks are looked for; errors of any sanitizer end the process at once.
# The preload comes before the sanitizer's runtime, which it leaves alone
# (it replaces dlclose only): AddressSanitizer is told not to mind.
# Options the caller sets come after these (for example
# ASAN_OPTIONS=fast_unwind_on_malloc=0 for a leak's whole stack).
env HOME="$raum/home" XDG_CONFIG_HOME="$raum/home/.config" XDG_CACHE_HOME="$raum/home/.cache" \
  XDG_DATA_HOME="$raum/home/.local/share" XDG_RUNTIME_DIR="$raum/laufzeit" \
  LD_PRELOAD="$halter${LD_PRELOAD:+:$LD_PRELOAD}" \
  ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}:log_path=$raum/berichte/asan" \
  UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}:log_path=$raum/berichte/ubsan" \
  LSAN_OPTIONS="suppressions=$hier/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
  TINTARO_TESTRAUM="$raum" "$@"
rc=$?

# The processes of this test: all carry its room in their environment.
uebrig() { grep -lsFz "TINTARO_TESTRAUM=$raum" /proc/[0-9]*/environ | cut -d/ -f3; }
# A keeper ends with its X server, and its leak check takes a moment.
for _ in $(seq 100); do
  [ -z "$(uebrig)" ] && break
  sleep 0.05
done
for pid in $(uebrig); do
  echo "testlauf: still running after the test, ended: $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)" >&2
  kill -KILL "$pid" 2>/dev/null
done

for bericht in "$raum"/berichte/*; do
  [ -s "$bericht" ] || continue
  echo "testlauf: sanitizer report ${bericht##*/}:" >&2
  cat "$bericht" >&2
  rc=1
done
exit $rc
