#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes a picture of the program's window on a private Xvfb: docs/fenster.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
programm=${1:-$root/build/release/tintaro}
ziel=${2:-$root/docs/fenster.png}
tmp=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$tmp"' EXIT
. "$root/scripts/xvfb.sh"
xvfb_starten 800x600
cp "$programm" "$tmp/tintaro"
HOME="$tmp" "$tmp/tintaro" >/dev/null 2>&1 &
fenster=$(xdotool search --sync --onlyvisible --name '^Ostrelund Tintaro 2\.9\.2$' | head -n1)
sleep 0.5
import -silent -window "$fenster" "$ziel"
echo "$ziel"
