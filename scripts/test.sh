#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, then builds and runs every test: the fuzzers
# briefly, the unit and widget tests under AddressSanitizer and UBSan, and
# finally all tests, unit and end-to-end, ending with ctest's summary.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

echo "== fuzzers (clang, libFuzzer)"
"$root/scripts/build.sh" fuzz
ctest --test-dir "$root/build/fuzz" --output-on-failure -L fuzz

echo "== sanitizers (ASan + UBSan): unit and widget tests"
"$root/scripts/build.sh" asan
ctest --test-dir "$root/build/asan" --output-on-failure -LE e2e -j2

echo "== all tests"
"$root/scripts/build.sh" debug
ctest --test-dir "$root/build/debug" --output-on-failure
