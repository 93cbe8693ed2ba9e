#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package: build/paket/tintaro_<version>_<arch>.deb.
# dpkg-buildpackage works on a copy of the sources in build/paket/quelle,
# so that neither this tree nor the folder above it gets its files. The
# build runs the unit and widget tests; DEB_BUILD_OPTIONS=nocheck skips
# building and running them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" paket

ziel="$root/build/paket"
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
quelle="$ziel/quelle/tintaro-$version"
rm -rf "$ziel/quelle" "$ziel"/tintaro_*.deb
mkdir -p "$quelle"
tar -C "$root" --exclude=./build --exclude=./.git -cf - . | tar -C "$quelle" -xf -

# The same folder every time, so that ccache finds earlier builds.
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
fi
export DEB_BUILD_OPTIONS="noddebs ${DEB_BUILD_OPTIONS:-}"
(cd "$quelle" && dpkg-buildpackage -us -uc -b -J"$(nproc)")
mv "$ziel/quelle"/tintaro_"$version"_*.deb "$ziel/"
rm -rf "$ziel/quelle"
ls "$ziel"/tintaro_"$version"_*.deb
