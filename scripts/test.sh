#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, then builds and runs every test in two builds:
# the fuzzers briefly (clang, libFuzzer), then the unit and widget tests
# and the end-to-end tests, side by side, in one gcc build under
# AddressSanitizer (with leak detection) and UBSan, ending with ctest's
# summary; between them the Debian package is built, checked, installed
# and run as a user. Each phase says how long it took.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test

# Tests run side by side: most of the time they wait for X servers and the
# program, so twice as many as there are cores keep the machine busy.
parallel=$(($(nproc) * 2))

phase() {
  local name=$1 start=$SECONDS
  shift
  echo "== $name"
  "$@"
  echo "== $name: $((SECONDS - start)) s"
}

phase "build: fuzzers (clang, libFuzzer)" "$root/scripts/build.sh" fuzz
phase "fuzzers" ctest --test-dir "$root/build/fuzz" --output-on-failure -L fuzz -j"$(nproc)"
phase "build: all tests (gcc, ASan + LSan + UBSan)" "$root/scripts/build.sh" asan
phase "unit and widget tests" ctest --test-dir "$root/build/asan" --output-on-failure -LE e2e -j"$parallel"
phase "installed package (build, lintian, apt, run as a user, remove)" "$root/tests/paket/paket.sh"
phase "end-to-end tests" ctest --test-dir "$root/build/asan" --output-on-failure -L e2e -j"$parallel"
