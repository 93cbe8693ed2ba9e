#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Counts the instructions Tintaro and the bare Qt reference execute from
# their start until the window is mapped, painted and idle, under callgrind,
# at each screen scale. Counts do not depend on the machine's load, so the
# ratio is repeatable where wall and CPU times are not.
#   bench/start/instruktionen.sh [SCALES] [OUTPUT_FOLDER]
# SCALES defaults to 1,2. With OUTPUT_FOLDER the callgrind files are kept
# there (callgrind_annotate --inclusive=yes FILE shows where the cost goes).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
skalen=${1:-1,2}
ablage=${2:+$(realpath -m "$2")}
for werkzeug in valgrind callgrind_control Xvfb xdotool dbus-run-session; do
  command -v "$werkzeug" >/dev/null || { echo "$werkzeug is missing (scripts/install-deps.sh test)" >&2; exit 1; }
done

if [ "${INSTRUKTIONEN_INNEN:-}" != 1 ]; then
  "$root/scripts/build.sh" bench >/dev/null
  tmp=$(mktemp -d)
  trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$tmp"' EXIT
  . "$root/scripts/xvfb.sh"
  xvfb_starten 1280x1024
  # The program runs from its own folder so its palette file is the bench's.
  cp "$root/build/bench/tintaro" "$tmp/tintaro"
  [ -n "$ablage" ] && mkdir -p "$ablage"
  # A private session bus, as a desktop has one (see start.sh).
  HOME="$tmp" XDG_RUNTIME_DIR="$tmp" INSTRUKTIONEN_INNEN=1 INSTRUKTIONEN_TMP="$tmp" \
    dbus-run-session -- "$0" "$skalen" "${ablage:-$tmp}"
  exit
fi

tmp=$INSTRUKTIONEN_TMP
cd "$tmp"

# utime + stime in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo -1; }

# Runs one program under callgrind until its window is mapped and it has
# used no CPU for a whole second, has callgrind write its count to that
# point (the program's end after SIGTERM is not start-up: Tintaro closes its
# window and frees everything, the reference simply dies), ends it with
# SIGTERM and prints the count to the idle window and the one to the end.
zaehlen() {
  local name=$1 skala=$2 programm=$3
  local datei="$ablage/callgrind.$name.$skala"
  QT_SCALE_FACTOR=$skala valgrind -q --tool=callgrind --callgrind-out-file="$datei" "$programm" \
    >/dev/null 2>"$tmp/valgrind.log" &
  local pid=$!
  for _ in $(seq 600); do
    xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && break
    kill -0 "$pid" 2>/dev/null || { cat "$tmp/valgrind.log" >&2; exit 1; }
    sleep 0.1
  done
  local vorher=-1 jetzt ruhig=0
  while [ "$ruhig" -lt 10 ]; do
    sleep 0.1
    jetzt=$(ticks "$pid")
    if [ "$jetzt" = "$vorher" ]; then ruhig=$((ruhig + 1)); else ruhig=0; vorher=$jetzt; fi
  done
  callgrind_control -d "$pid" >/dev/null 2>&1 || true
  for _ in $(seq 100); do [ -s "$datei.1" ] && break; sleep 0.1; done
  if [ ! -s "$datei.1" ]; then
    echo "callgrind_control could not make $name's callgrind write its counts (is ptrace allowed?)" >&2
    kill -KILL "$pid" 2>/dev/null || true
    exit 1
  fi
  kill -TERM "$pid"
  wait "$pid" || true
  local bis_ruhe bis_ende
  bis_ruhe=$(awk '/^(summary|totals):/ { print $2; exit }' "$datei.1")
  bis_ende=$(awk '/^(summary|totals):/ { print $2; exit }' "$datei")
  echo "$bis_ruhe $((bis_ruhe + bis_ende))"
}

printf '%-6s %14s %14s %7s   %s\n' scale Tintaro reference ratio 'with the end after SIGTERM'
IFS=, read -ra liste <<<"$skalen"
for skala in "${liste[@]}"; do
  read -r t te < <(zaehlen tintaro "$skala" "$tmp/tintaro")
  read -r r re < <(zaehlen referenz "$skala" "$root/build/bench/bench/start/referenz")
  awk -v s="$skala" -v t="$t" -v r="$r" -v te="$te" -v re="$re" \
    'BEGIN { printf "%-6s %12.2f M %12.2f M %6.3fx   %.2f M vs %.2f M, %.3fx\n", s, t / 1e6, r / 1e6, t / r, te / 1e6, re / 1e6, te / re }'
done
