#!/usr/bin/env bash
# Takes a picture of the program's window on a private Xvfb: docs/fenster.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
programm=${1:-$root/build/release/tintaro}
ziel=${2:-$root/docs/fenster.png}
tmp=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$tmp"' EXIT
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 800x600x24 3>"$tmp/display" 2>/dev/null &
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$tmp/display")"
cp "$programm" "$tmp/tintaro"
HOME="$tmp" "$tmp/tintaro" >/dev/null 2>&1 &
fenster=$(xdotool search --sync --onlyvisible --name '^Ostrelund Tintaro 2\.9\.2$' | head -n1)
sleep 0.5
import -silent -window "$fenster" "$ziel"
echo "$ziel"
