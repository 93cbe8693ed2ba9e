#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmark flavour and compares Tintaro's start-up, memory and
# idle behaviour with the bare Qt reference on a private Xvfb.
#   [FENSTERVERWALTER=openbox] bench/start/start.sh [RUNS] [IDLE_SECONDS] [SCALES]
# SCALES such as 1,2 measures at each scale in the same run, interleaved.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/scripts/build.sh" bench >/dev/null
tmp=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$tmp"' EXIT
. "$root/scripts/xvfb.sh"
xvfb_starten 1280x1024
# FENSTERVERWALTER=openbox measures under a window manager that frames the
# windows (Tintaro then asks it for the frame before the first show).
if [ -n "${FENSTERVERWALTER:-}" ]; then
  HOME="$tmp" "$FENSTERVERWALTER" --sm-disable >/dev/null 2>&1 &
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
  done
fi
# The program runs from its own folder so its palette file is the bench's.
cp "$root/build/bench/tintaro" "$tmp/tintaro"
cd "$tmp"
# A desktop session has a session bus; without one, Qt's accessibility
# bridge makes libdbus launch a bus at every start, which swamps the figures.
HOME="$tmp" XDG_RUNTIME_DIR="$tmp" dbus-run-session -- "$root/build/bench/bench/start/startmessung" "$tmp/tintaro" \
  "$root/build/bench/bench/start/referenz" "${1:-7}" "${2:-5}" "${3:-}"
