#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, then builds and runs every test: the fuzzers
# briefly, the unit and widget tests under AddressSanitizer and UBSan, and
# then all tests, unit and end-to-end, ending with ctest's summary, and
# finally the Debian package, installed and run as a user.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test

echo "== fuzzers (clang, libFuzzer)"
"$root/scripts/build.sh" fuzz
ctest --test-dir "$root/build/fuzz" --output-on-failure -L fuzz

echo "== sanitizers (ASan + UBSan): unit and widget tests"
"$root/scripts/build.sh" asan
ctest --test-dir "$root/build/asan" --output-on-failure -LE e2e -j2

echo "== all tests"
"$root/scripts/build.sh" debug
ctest --test-dir "$root/build/debug" --output-on-failure

echo "== installed package (build, lintian, apt, run as a user, remove)"
"$root/tests/paket/paket.sh"
