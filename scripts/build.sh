#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds one flavour into build/<name>, from the configure
# preset of that name in CMakePresets.json (which IDEs read too, so both
# build the same thing).
#   scripts/build.sh release|debug|asan|fuzz|bench
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
art=${1:-release}
case "$art" in
  release | debug | asan | fuzz | bench) ;;
  *) echo "unknown build: $art" >&2; exit 2 ;;
esac
args=(-S "$root" --preset "$art")
# ccache with paths taken relative to the tree, so several checkouts share it,
# and the tests' precompiled header (ccache hashes the header's sources).
# Not in the presets: whether it is there is the machine's business.
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake "${args[@]}" >/dev/null
cmake --build "$root/build/$art" -j"$(nproc)"
