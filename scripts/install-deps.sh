#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages a command needs. Quiet and quick when
# everything is already there.
#   scripts/install-deps.sh run    build and run the program
#   scripts/install-deps.sh paket  that, and build and check the Debian package
#   scripts/install-deps.sh test   everything: that, and every test (the default)
#   scripts/install-deps.sh wurzel what scripts/test-debian.sh needs to make a
#                                  root of another Debian release
set -euo pipefail

# Building the program and what it needs at run time.
RUN_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev libxcb1-dev libwayland-dev libxkbcommon-dev
  fonts-wine fonts-dejavu-core fonts-liberation2
  qt6-wayland wl-clipboard
)
# Building the Debian package and checking it; the tests its build runs
# (fonts and Qt's translations come with the run packages).
PAKET_PACKAGES=(
  dpkg-dev debhelper lintian
  desktop-file-utils appstream imagemagick
)
# The tests: fuzzers, benchmarks, X and Wayland desktops, accessibility,
# the installed files.
TEST_PACKAGES=(
  # The release's own clang (14 on Debian 12, 19 on Debian 13) for the fuzzers,
  # and its clang-format for the format check.
  clang libclang-rt-dev clang-format
  libbenchmark-dev
  # Instruction counts of the start-up (bench/start/instruktionen.sh).
  valgrind
  xvfb xdotool xclip x11-utils x11-apps x11-xserver-utils imagemagick
  dbus dbus-x11 strace
  weston xwayland qt6-gtk-platformtheme openbox
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi
  desktop-file-utils appstream
  # The screen reader the accessibility test listens to (its speech from its debug log).
  orca
  # More Wayland desktops for the end-to-end tests (mutter nested, sway headless).
  mutter sway grim wtype
  # An X settings manager, as a GNOME desktop has one (its high-contrast theme).
  xsettingsd
)

# KDE's compositor on a virtual output, and its fake-input protocol for the
# pointer and keys there: Debian 12's KWin 5.27, the one the KWin test knows
# (Debian 13's KWin 6 brings systemd and the KF6 services with it, and runs
# untested; e2e_kwin skips where kwin_wayland is missing).
if grep -q '^VERSION_CODENAME=bookworm' /etc/os-release 2>/dev/null; then
  TEST_PACKAGES+=(kwin-wayland plasma-wayland-protocols)
fi

case "${1:-test}" in
  run) PACKAGES=("${RUN_PACKAGES[@]}") ;;
  paket) PACKAGES=("${RUN_PACKAGES[@]}" "${PAKET_PACKAGES[@]}") ;;
  wurzel) PACKAGES=(debootstrap iproute2 util-linux) ;;
  test) PACKAGES=("${RUN_PACKAGES[@]}" "${PAKET_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *) echo "usage: $0 [run|paket|test|wurzel]" >&2; exit 2 ;;
esac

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
