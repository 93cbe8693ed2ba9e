#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds one flavour into build/<name>.
#   scripts/build.sh release|debug|asan|fuzz
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
art=${1:-release}
dir="$root/build/$art"
args=(-G Ninja -S "$root" -B "$dir")
# ccache with paths taken relative to the tree, so several checkouts share it,
# and the tests' precompiled header (ccache hashes the header's sources).
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
case "$art" in
  release) args+=(-DCMAKE_BUILD_TYPE=Release -DTINTARO_TESTS=OFF) ;;
  debug) args+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTARO_TESTS=ON -DTINTARO_WERROR=ON) ;;
  # The test build compiles a library's sources in a few batches: each
  # batch parses Qt's headers once instead of once per file. Its debug
  # information is line tables only, all the sanitizers' reports need.
  asan) args+=(-DCMAKE_BUILD_TYPE=Debug -DTINTARO_TESTS=ON -DTINTARO_SANITIZE=ON -DTINTARO_WERROR=ON
               -DCMAKE_UNITY_BUILD=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1) ;;
  fuzz) args+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTARO_FUZZ=ON -DTINTARO_WERROR=ON
               -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang) ;;
  bench) args+=(-DCMAKE_BUILD_TYPE=Release -DTINTARO_TESTS=OFF -DTINTARO_BENCH=ON) ;;
  *) echo "unknown build: $art" >&2; exit 2 ;;
esac
cmake "${args[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
