#!/usr/bin/env bash
# Builds the benchmark flavour and compares Tintaro's start-up, memory and
# idle behaviour with the bare Qt reference on a private Xvfb.
#   bench/start/start.sh [RUNS] [IDLE_SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/scripts/build.sh" bench >/dev/null
tmp=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$tmp"' EXIT
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$tmp/display" 2>/dev/null &
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$tmp/display")"
# The program runs from its own folder so its palette file is the bench's.
cp "$root/build/bench/tintaro" "$tmp/tintaro"
cd "$tmp"
HOME="$tmp" XDG_RUNTIME_DIR="$tmp" "$root/build/bench/bench/start/startmessung" "$tmp/tintaro" \
  "$root/build/bench/bench/start/referenz" "${1:-7}" "${2:-5}"
