#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screen picking on a private Xvfb: runs bench_aufnahme, then measures the
# CPU the program uses during a 5 s picking with the pointer moving.
#   bench/aufnahme/aufnahme.sh [build dir]     (default build/bench; scripts/build.sh bench)
# NUR_CPU=1 skips the micro-benchmarks.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=${1:-$root/build/bench}
tmp=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$tmp"' EXIT
. "$root/scripts/xvfb.sh"
xvfb_starten 1280x1024
xsetroot -solid '#123456'

if [ -z "${NUR_CPU:-}" ]; then
  echo "== bench_aufnahme"
  "$dir/bench/aufnahme/bench_aufnahme" --benchmark_min_time=0.5 --benchmark_repetitions=7 --benchmark_report_aggregates_only=true
fi

echo "== CPU during a 5 s picking"
cp "$dir/tintaro" "$tmp/"
HOME=$tmp XDG_RUNTIME_DIR=$tmp QT_QPA_PLATFORM=xcb "$tmp/tintaro" >/dev/null 2>&1 &
prog_pid=$!
fenster=$(xdotool search --sync --onlyvisible --name '^Ostrelund Tintaro')
eval "$(xdotool getwindowgeometry --shell "$fenster")"
xdotool mousemove $((X + 172 + 24)) $((Y + 9 + 22)) mousedown 1
sleep 0.3
takt=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$prog_pid/stat"; }
# 500 moves, 10 ms apart, on a circle through the desktop and the window.
bewegungen=()
for i in $(seq 0 499); do
  bewegungen+=(mousemove $(awk -v i="$i" 'BEGIN{printf "%d %d", 640+300*cos(i/25), 512+300*sin(i/25)}') sleep 0.01)
done
vorher=$(cpu); start=$(date +%s.%N)
xdotool "${bewegungen[@]}"
nachher=$(cpu); ende=$(date +%s.%N)
xdotool mouseup 1
awk -v a="$vorher" -v b="$nachher" -v t="$takt" -v s="$start" -v e="$ende" \
  'BEGIN{d=e-s; printf "%.2f s moving, %d ticks, %.1f %% of one core\n", d, b-a, 100*(b-a)/t/d}'
