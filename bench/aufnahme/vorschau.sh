#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The preview during a picking, side by side in one run: the X11 picking on
# a private Xvfb and the Wayland one on a private headless sway at each
# scale, each run a fresh `vorschaumessung` (the window in its process, the
# real Wayland module beside it). Prints each run's figures and the medians
# against the budgets.
#   bench/aufnahme/vorschau.sh [RUNS] [build dir]     (default 3, build/bench)
# SKALEN="1 2" are the sway scales (empty: X11 only); BEWEGUNGEN=200 the
# pointer's moves a second.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-3}
dir=${2:-$root/build/bench}
prog=$dir/bench/aufnahme/vorschaumessung
if [ ! -x "$prog" ]; then
  echo "vorschau.sh: no $prog (scripts/build.sh bench)" >&2
  exit 1
fi
skalen=${SKALEN-1 2}
rate=${BEWEGUNGEN:-200}
breite=1280
hoehe=800
tmp=$(mktemp -d)
# The desktop's user passes through to its own folders only.
chmod 711 "$tmp"
aufraeumen() {
  kill $(jobs -p) 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap aufraeumen EXIT
ergebnisse=$tmp/ergebnisse
: >"$ergebnisse"

# sway refuses root: it and the program on it run as the system user the
# end-to-end tests make.
als=()
nutzer=$(id -un)
if [ "$(id -u)" = 0 ]; then
  nutzer=tintaro-e2e
  getent passwd "$nutzer" >/dev/null ||
    useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$nutzer"
  als=(setpriv --reuid="$(id -u "$nutzer")" --regid="$(id -g "$nutzer")" --clear-groups --)
fi

. "$root/scripts/xvfb.sh"
xvfb_starten "${breite}x${hoehe}"
xserver=$!

# A desktop has a session bus; without one, Qt's accessibility bridge makes
# libdbus launch one.
x11_lauf() {
  local raum=$tmp/x11.$1
  mkdir -m 700 "$raum"
  env -u WAYLAND_DISPLAY HOME="$raum" XDG_RUNTIME_DIR="$raum" QT_QPA_PLATFORM=xcb VORSCHAU_KOMPOSITOR=$xserver \
    dbus-run-session -- "$prog" x11 "$rate" 2>"$raum/fehler" | tee -a "$ergebnisse" || {
    cat "$raum/fehler" >&2
    return 1
  }
}

wayland_lauf() {
  local s=$1 raum=$tmp/sway$1.$2
  mkdir -m 700 "$raum"
  "$prog" --streifen "$raum/streifen.png" "$((breite * s))x$((hoehe * s))" "$s"
  cat >"$raum/sway.conf" <<EOF
output HEADLESS-1 resolution $((breite * s))x$((hoehe * s)) scale $s
output * bg $raum/streifen.png fill
xwayland disable
exec $raum/bereit.sh
EOF
  printf '#!/bin/sh\nprintf "%%s\\n" "$WAYLAND_DISPLAY" >"$0.tmp"\nmv "$0.tmp" "${0%%.sh}"\n' >"$raum/bereit.sh"
  chmod 700 "$raum/bereit.sh"
  chown -R "$nutzer:" "$raum"
  env -i PATH="$PATH" HOME="$raum" XDG_RUNTIME_DIR="$raum" WLR_BACKENDS=headless WLR_RENDERER=pixman \
    WLR_LIBINPUT_NO_DEVICES=1 "${als[@]}" sway -c "$raum/sway.conf" >"$raum/sway.log" 2>&1 &
  local sway=$!
  for _ in $(seq 400); do [ -s "$raum/bereit" ] && break; sleep 0.05; done
  if [ ! -s "$raum/bereit" ]; then
    echo "vorschau.sh: sway did not start:" >&2
    cat "$raum/sway.log" >&2
    return 1
  fi
  local rc=0
  env -i PATH="$PATH" HOME="$raum" XDG_RUNTIME_DIR="$raum" LANG=C.UTF-8 WAYLAND_DISPLAY="$(cat "$raum/bereit")" \
    VORSCHAU_KOMPOSITOR=$sway "${als[@]}" dbus-run-session -- "$prog" "wayland$s" "$rate" 2>"$raum/fehler" | tee -a "$ergebnisse" || rc=1
  [ $rc = 0 ] || cat "$raum/fehler" >&2
  kill "$sway"
  wait "$sway" 2>/dev/null || true
  return $rc
}

echo "== the preview during a picking: $runs runs at $rate moves/s, X11 and sway at scale ${skalen:-(none)}, $(sway --version 2>/dev/null)"
for lauf in $(seq "$runs"); do
  x11_lauf "$lauf"
  for s in $skalen; do
    wayland_lauf "$s" "$lauf"
  done
done

# Medians per case, and each budget.
echo "== medians of $runs runs"
awk '
function median(liste,   n, w, i, j, t) {
  n = split(liste, w, " ")
  for (i = 2; i <= n; i++) { t = w[i] + 0; for (j = i - 1; j >= 1 && w[j] + 0 > t; j--) w[j + 1] = w[j]; w[j + 1] = t }
  return n % 2 ? w[(n + 1) / 2] : (w[n / 2] + w[n / 2 + 1]) / 2
}
function ja(b) { return b ? "met" : "MISSED" }
$1 == "ergebnis" {
  fall = ""; delete z
  for (i = 2; i <= NF; i++) { split($i, kv, "="); z[kv[1]] = kv[2] }
  fall = z["fall"]
  if (!(fall in gesehen)) { gesehen[fall] = 1; faelle[++anzahl] = fall; quelle[fall] = z["quelle"] }
  for (k in z) if (k != "fall" && k != "quelle") werte[fall, k] = werte[fall, k] " " z[k]
  # The memory budget per run: 1.2 x idle + one screen.
  werte[fall, "grenze_kb"] = werte[fall, "grenze_kb"] " " (1.2 * z["rss_leer_kb"] + z["schirm_kb"])
}
END {
  for (f = 1; f <= anzahl; f++) {
    fall = faelle[f]
    for (k in werte) { split(k, t, SUBSEP); if (t[1] == fall) m[t[2]] = median(werte[k]) }
    printf "%s (%s):\n", fall, quelle[fall]
    printf "  latency move to preview: median %.3f ms, p99 %.3f ms, max %.2f ms (%d of 1200 shown, %d lost, %d steps skipped); to the preview painted: median %.3f ms, p99 %.3f ms  [p99 <= 16 ms: %s]\n",
      m["latenz_median_ms"], m["latenz_p99_ms"], m["latenz_max_ms"], m["beantwortet"], m["verloren"], m["uebersprungen"],
      m["gemalt_median_ms"], m["gemalt_p99_ms"], ja(m["latenz_p99_ms"] <= 16)
    printf "  CPU while picking, %d moves/s for 5 s: %.2f %% of one core, %d context switches, %d of %d moves shown  [<= 5 %%: %s]\n",
      m["rate"], m["cpu_prozent"], m["cpu_wechsel"], m["cpu_gezeigt"], m["cpu_bewegungen"], ja(m["cpu_prozent"] <= 5)
    printf "    the same moves inside one stripe (the preview not painted again): %.2f %%; the server or compositor: %.1f %% and %.1f %%\n",
      m["cpu_gleich_prozent"], m["cpu_kompositor_prozent"], m["cpu_gleich_kompositor_prozent"]
    printf "  memory: idle %.1f MB, picking %.1f MB resident, %.1f MB with the whole copy of the output (%.1f MB, %.1f MB of it read here), budget %.1f MB  [%s]; after the picking %.1f MB\n",
      m["rss_leer_kb"] / 1024, m["rss_aufnahme_kb"] / 1024, m["aufnahme_mit_kopie_kb"] / 1024, m["kopie_kb"] / 1024,
      m["kopie_rss_kb"] / 1024, m["grenze_kb"] / 1024, ja(m["aufnahme_mit_kopie_kb"] <= m["grenze_kb"]), m["rss_danach_kb"] / 1024
    printf "  after the picking, 5 s: %d wake-ups, %d us CPU; with the pointer moving over the desktop: %d wake-ups, %d us  [zero: %s]\n",
      m["ruhe_weckungen"], m["ruhe_cpu_us"], m["ruhe_bewegt_weckungen"], m["ruhe_bewegt_cpu_us"],
      ja(m["ruhe_weckungen"] == 0 && m["ruhe_cpu_us"] == 0 && m["ruhe_bewegt_weckungen"] == 0)
    printf "    no timer due: before the picking after %.1f s of the idle window, after it %.1f s after these 10 s (the timers: the lines above)\n",
      m["vorlauf_s"], m["nachlauf_s"]
    delete m
  }
}' "$ergebnisse"
