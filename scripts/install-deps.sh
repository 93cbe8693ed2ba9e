#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs every Debian package that building, running and testing need.
# Quiet and quick when everything is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n libgl-dev libxcb1-dev
  clang-14 libclang-rt-14-dev
  libbenchmark-dev
  xvfb xdotool xclip x11-utils x11-apps x11-xserver-utils imagemagick
  fonts-wine fonts-dejavu-core fonts-liberation2
  dbus dbus-x11 strace
  weston xwayland qt6-wayland libwayland-dev wl-clipboard qt6-gtk-platformtheme openbox
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi
  desktop-file-utils appstream
  # tests: more Wayland desktops for the end-to-end tests (mutter nested, sway headless)
  mutter sway grim wtype
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
