#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed files as desktops and software centres see them: installs
# into a scratch prefix, then checks the icon sizes, the clipboard keeper in
# libexec (not among the commands), the manual page of this version, and
# validates the launcher (with its Exec path filled in) and the metainfo.
# Any hint fails.
#   tests/dateien.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/usr" >/dev/null
fehler=0
for n in 16 22 24 32 48 64 128 256; do
  f="$tmp/usr/share/icons/hicolor/${n}x${n}/apps/tintaro.png"
  groesse=$(identify -format '%wx%h' "$f" 2>/dev/null || echo fehlt)
  [ "$groesse" = "${n}x${n}" ] || { echo "icon $n: $groesse"; fehler=1; }
done
[ -x "$tmp/usr/libexec/tintaro/tintaro-ablage" ] || { echo "keeper not in libexec/tintaro"; fehler=1; }
[ ! -e "$tmp/usr/bin/tintaro-ablage" ] || { echo "keeper among the commands"; fehler=1; }
[ -f "$tmp/usr/libexec/tintaro/tintaro-wayland.so" ] && [ ! -x "$tmp/usr/libexec/tintaro/tintaro-wayland.so" ] \
  || { echo "Wayland picking module not in libexec/tintaro, or executable"; fehler=1; }
[ -x "$tmp/usr/bin/tintaro" ] || { echo "no program in bin"; fehler=1; }
# The manual page's header names the version this build is of.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
handbuch="$tmp/usr/share/man/man1/tintaro.1"
if [ ! -f "$handbuch" ]; then
  echo "no manual page in share/man/man1"; fehler=1
elif ! grep -q "^\.TH TINTARO 1 .*\"Tintaro $version\"" "$handbuch"; then
  echo "manual page not of version $version: $(grep '^\.TH' "$handbuch")"; fehler=1
fi
svg="$tmp/usr/share/icons/hicolor/scalable/apps/tintaro.svg"
grep -q '<svg' "$svg" || { echo "no scalable icon"; fehler=1; }
aus=$(desktop-file-validate "$tmp/usr/share/applications/tintaro.desktop" 2>&1) || fehler=1
[ -z "$aus" ] || { echo "$aus"; fehler=1; }
grep -q "^Exec=$tmp/usr/bin/tintaro\$" "$tmp/usr/share/applications/tintaro.desktop" || { echo "Exec not filled in"; fehler=1; }
# The whole tree, as lintian checks a package: the file's name counts too.
appstreamcli validate-tree --pedantic --no-net "$tmp" >"$tmp/as.txt" 2>&1 \
  || { cat "$tmp/as.txt"; fehler=1; }
exit $fehler
