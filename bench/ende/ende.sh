#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmark flavour and measures, on a private Xvfb, the time from
# a click on copy-and-close to the window gone: with no clipboard manager,
# with xclipboard, and with a manager that never answers the hand-over.
#   bench/ende/ende.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/scripts/build.sh" bench >/dev/null
tmp=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$tmp"' EXIT
. "$root/scripts/xvfb.sh"
xvfb_starten 1280x1024
# The program runs from its own folder, its keeper beside it, as installed.
cp "$root/build/bench/tintaro" "$root/build/bench/tintaro-ablage" "$tmp/"
cd "$tmp"
messen() {
  echo "== $1"
  HOME="$tmp" XDG_RUNTIME_DIR="$tmp" dbus-run-session -- \
    "$root/build/bench/bench/ende/endemessung" "$tmp/tintaro" "${RUNS:-11}"
}
RUNS=${1:-11}
messen "no clipboard manager"
xclipboard & verwalter=$!
sleep 1
messen "xclipboard"
kill "$verwalter"; wait "$verwalter" 2>/dev/null || true
"$root/build/bench/bench/ende/bench_ablagenverwalter" schweigt >/dev/null &
sleep 0.5
messen "a manager that never answers"
