#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed program as a user gets it: builds the Debian package (its
# build runs the unit and widget tests offscreen), checks it with lintian
# (any error or warning fails), installs it with apt and starts the
# launcher's /usr/bin/tintaro as a throw-away unprivileged user on a
# private Xvfb. That user drags a colour onto a swatch and saves: the
# palettes start from an administrator's preset in /etc/xdg, land in the
# user's ~/.config/tintaro, and the preset keeps every byte. Copy-and-close
# then leaves the text on the clipboard, served by the keeper in
# /usr/libexec/tintaro. Finally apt removes the package; the user's palette
# file stays. Skips with a line where apt cannot be used (neither root nor
# sudo without a password) and where a tintaro package is installed already.
#   tests/paket/paket.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! sudo -n true 2>/dev/null; then
    echo "package test SKIPPED: installing with apt needs root or sudo without a password"
    exit 0
  fi
  SUDO="sudo -n"
fi
if dpkg-query -W -f='${Status}' tintaro 2>/dev/null | grep -q "install ok installed"; then
  echo "package test SKIPPED: a tintaro package is installed here already; it is left alone"
  exit 0
fi

fehler() {
  echo "package test FAILED: $*" >&2
  exit 1
}
# Polls a command for up to 10 s.
warten() {
  for _ in $(seq 500); do "$@" && return 0; sleep 0.02; done
  return 1
}

# --- build and check ----------------------------------------------------
mkdir -p "$root/build"
beginn=$(date +%s)
"$root/scripts/package.sh" >"$root/build/paket-bau.log" 2>&1 || { tail -n 40 "$root/build/paket-bau.log"; fehler "package build"; }
dauer=$(($(date +%s) - beginn))
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
deb=$(ls "$root"/build/paket/tintaro_"$version"_*.deb)
echo "package: $deb"
echo "package build: ${dauer} s"
# The package's own run of the unit and widget tests (none with nocheck),
# as ctest summed it up in the build's log.
echo "package's own tests: $(sed -nE 's/^([0-9]+)% tests passed, ([0-9]+) tests? failed out of ([0-9]+)$/\3 run, \2 failed/p' \
  "$root/build/paket-bau.log" | tail -n 1 | grep . || echo none)"
echo "package size: $(stat -c %s "$deb") bytes ($(du -h "$deb" | cut -f1))"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
# Exit status 2: an error or a warning; anything else but 0: lintian failed.
status=0
befunde=$(lintian -I --fail-on error,warning --tag-display-limit 0 "$deb" 2>"$root/build/paket-lintian.err") \
  || status=$?
echo "lintian: ${befunde:-no tags}"
[ "$status" = 0 ] || [ "$status" = 2 ] || { cat "$root/build/paket-lintian.err"; fehler "lintian did not run"; }
if [ "$status" = 2 ] || grep -qE '^[EW]: ' <<<"$befunde"; then fehler "lintian reports errors or warnings"; fi

# --- a user, a preset, a display ----------------------------------------
tmp=$(mktemp -d)
benutzer="tintaroprobe$$"
heim="$tmp/heim"
vorgabe=/etc/xdg/tintaro/tintaro.ini
vorgabeOrdnerNeu=0
programm=""
aufraeumen() {
  set +e
  [ -n "$programm" ] && $SUDO kill "$programm" 2>/dev/null
  for pid in $(ps -u "$benutzer" -o pid= 2>/dev/null); do $SUDO kill "$pid"; done
  warten test -z "$(ps -u "$benutzer" -o pid= 2>/dev/null)"
  $SUDO userdel "$benutzer" || echo "package test: could not remove the user $benutzer" >&2
  if [ -e "$tmp/vorgabe.alt" ]; then
    $SUDO cp -p "$tmp/vorgabe.alt" "$vorgabe"
  else
    $SUDO rm -f "$vorgabe"
    [ "$vorgabeOrdnerNeu" = 1 ] && $SUDO rmdir /etc/xdg/tintaro
  fi
  if dpkg-query -W -f='${Status}' tintaro 2>/dev/null | grep -q "install ok installed"; then
    $SUDO apt-get remove -y -qq tintaro >/dev/null
  fi
  kill $(jobs -p) 2>/dev/null
  $SUDO rm -rf "$tmp"
}
trap aufraeumen EXIT

$SUDO useradd --no-create-home --home-dir "$heim" --shell /usr/sbin/nologin --user-group "$benutzer"
chmod 755 "$tmp"
mkdir -p "$heim/laufzeit"
chmod 700 "$heim/laufzeit"
$SUDO chown -R "$benutzer:" "$heim"

# The administrator's preset: CRLF, a comment, another section, all 48 keys.
[ -e "$vorgabe" ] && $SUDO cp -p "$vorgabe" "$tmp/vorgabe.alt"
[ -d /etc/xdg/tintaro ] || vorgabeOrdnerNeu=1
{
  printf '; Vorgabe der Verwaltung\r\n[CFarben]\r\nCFarbe1=3302600\r\n'
  for n in $(seq 2 48); do printf 'CFarbe%d=0\r\n' "$n"; done
  printf '[Andere]\r\nSchluessel=Wert\r\n'
} >"$tmp/vorgabe"
$SUDO mkdir -p /etc/xdg/tintaro
$SUDO cp "$tmp/vorgabe" "$vorgabe"
$SUDO chmod 644 "$vorgabe"
sed 's/^CFarbe5=0\r$/CFarbe5=3302600\r/' "$tmp/vorgabe" >"$tmp/erwartet"

. "$root/scripts/xvfb.sh"
xvfb_starten 1024x768

# --- install and run ----------------------------------------------------
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get install -y -qq --no-install-recommends "$deb" >"$tmp/apt.log" 2>&1 || { cat "$tmp/apt.log"; fehler "apt-get install"; }
inhalt=$(dpkg -L tintaro)
for f in /usr/bin/tintaro /usr/libexec/tintaro/tintaro-ablage /usr/libexec/tintaro/tintaro-wayland.so \
  /usr/share/applications/tintaro.desktop \
  /usr/share/metainfo/com.example.tintaro.metainfo.xml /usr/share/icons/hicolor/scalable/apps/tintaro.svg \
  /usr/share/man/man1/tintaro.1.gz; do
  grep -qx "$f" <<<"$inhalt" || fehler "$f is not in the package"
done
! grep -q '^/usr/bin/tintaro-ablage$' <<<"$inhalt" || fehler "the keeper is among the commands"

# The launcher's command, as the desktop runs it, in a session with its own
# bus (which ends with the program).
befehl=$(sed -n 's/^Exec=//p' /usr/share/applications/tintaro.desktop)
[ "$(PATH=/usr/bin:/bin command -v "${befehl%% *}")" = /usr/bin/tintaro ] || fehler "the launcher runs '$befehl'"
$SUDO setpriv --reuid="$benutzer" --regid="$benutzer" --init-groups \
  env -i HOME="$heim" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$heim/laufzeit" PATH=/usr/bin:/bin \
  QT_QPA_PLATFORM=xcb dbus-run-session -- $befehl >"$tmp/programm.log" 2>&1 &
programm=$!
fenster=$(timeout 20 xdotool search --sync --onlyvisible --name '^Ostrelund Tintaro 2\.9\.2$' | head -n1) \
  || fehler "no window"
eval "$(xdotool getwindowgeometry --shell "$fenster")" # X, Y of the client area

pixel() {
  import -silent -window root -crop "1x1+$((X + $1))+$((Y + $2))" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}'
}
ist() { [ "$(pixel "$1" "$2")" = "$3" ]; }
# Client coordinates as in tests/e2e.
CFarbe1="22 248"
CFarbe5="93 248"
Speichern="278 279"
KopierenBeenden="203 215"
zu() { set -- $1; echo "$((X + $1)) $((Y + $2))"; }

warten ist $CFarbe1 '#C86432' || fehler "the preset was not read: swatch 1 is $(pixel $CFarbe1)"
xdotool mousemove $(zu "$CFarbe1") sleep 0.15 mousedown 1 sleep 0.15 \
  mousemove_relative 10 -20 sleep 0.05 mousemove $(zu "$CFarbe5") sleep 0.15 mouseup 1
warten ist $CFarbe5 '#C86432' || fehler "the drag did not reach swatch 5"
xdotool mousemove $(zu "$Speichern") click 1
datei="$heim/.config/tintaro/tintaro.ini"
warten $SUDO test -f "$datei" || fehler "no palette file in the user's ~/.config/tintaro"
$SUDO cmp "$datei" "$tmp/erwartet" || fehler "the user's file is not the preset with the new colour"
cmp "$vorgabe" "$tmp/vorgabe" || fehler "the preset changed"
[ "$($SUDO stat -c '%U %a' "$heim/.config/tintaro")" = "$benutzer 700" ] || fehler "the user's folder"
[ ! -e /usr/bin/tintaro.ini ] || fehler "a palette file beside the program"
echo "palette saved to ~/.config/tintaro/tintaro.ini from the preset; preset unchanged"

# Copy-and-close: the text stays with the keeper from libexec.
xdotool mousemove $(zu "$KopierenBeenden") click 1
warten test ! -e "/proc/$programm" || fehler "the program did not end"
programm=""
[ "$(xclip -o -selection clipboard)" = "#C86432" ] || fehler "the copied text did not survive"
# Its arguments: the window that owned the clipboard and the display.
ps -u "$benutzer" -o args= | grep -qx '/usr/libexec/tintaro/tintaro-ablage [0-9]* :[0-9.]*' \
  || fehler "no keeper from /usr/libexec/tintaro: $(ps -u "$benutzer" -o args=)"
echo "copy-and-close: the text survived, kept by /usr/libexec/tintaro/tintaro-ablage"
printf neu | xclip -selection clipboard -i 2>/dev/null
halter() { ps -u "$benutzer" -o args= | grep -q '^/usr/libexec/tintaro/tintaro-ablage '; }
warten eval '! halter' || fehler "the keeper did not end when another program took the clipboard"

# --- remove -------------------------------------------------------------
cp "$tmp/erwartet" "$tmp/gespeichert"
$SUDO apt-get remove -y -qq tintaro >"$tmp/apt.log" 2>&1 || { cat "$tmp/apt.log"; fehler "apt-get remove"; }
[ ! -e /usr/bin/tintaro ] && [ ! -e /usr/libexec/tintaro ] || fehler "files left after removal"
$SUDO cmp "$datei" "$tmp/gespeichert" || fehler "the user's palette file did not survive the removal"
cmp "$vorgabe" "$tmp/vorgabe" || fehler "the preset changed at removal"
echo "package test passed: installed, run as user $benutzer, removed; the user's palettes kept"
