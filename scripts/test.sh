#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, checks the sources' format, then builds and
# runs every test in two builds:
# the fuzzers briefly (clang, libFuzzer), then the unit and widget tests
# and the end-to-end tests, side by side, in one gcc build under
# AddressSanitizer (with leak detection) and UBSan, ending with ctest's
# summary; between them the Debian package is built, checked, installed
# and run as a user. Every phase runs, also after one has failed (tests
# that need a build are then marked failed, not run); each says how long
# it took, and the end names the failed ones and exits non-zero.
# build/phasen.txt keeps one line per phase: status, seconds, tests
# passed, tests failed, name.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test || exit 1

# The end-to-end tests mostly wait for X servers, compositors and the
# program, so twice as many as there are cores keep the machine busy; but
# each brings its own displays and buses, and beyond eight at once a large
# machine only adds memory and scheduling noise, not speed.
kerne=$(nproc)
parallel=$((kerne * 2))
e2e_parallel=$((parallel > 8 ? 8 : parallel))

mkdir -p "$root/build"
phasen="$root/build/phasen.txt"
: >"$phasen"
gescheitert=()

# Runs one phase, timed; a ctest phase's counts come from its summary line.
phase() {
  local name=$1 start=$SECONDS log status=passed ok=0 nok=0 zeile
  shift
  log=$(mktemp)
  echo "== $name"
  if ! "$@" 2>&1 | tee "$log"; then status=failed; fi
  zeile=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [ -n "$zeile" ]; then
    nok=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$zeile")
    ok=$(($(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$zeile") - nok))
  elif [ $status = passed ]; then ok=1
  fi
  # A failed phase counts at least one failure, also where no test ran.
  if [ $status = failed ] && [ "$nok" = 0 ]; then nok=1; fi
  rm -f "$log"
  echo "== $name: $((SECONDS - start)) s"
  printf '%s %d %d %d %s\n' $status $((SECONDS - start)) "$ok" "$nok" "$name" >>"$phasen"
  [ $status = passed ] || gescheitert+=("$name")
  [ $status = passed ]
}
# A phase that needs an earlier one which failed is recorded as failed.
uebersprungen() {
  echo "== $1: not run, its build failed"
  printf 'failed 0 0 1 %s\n' "$1" >>"$phasen"
  gescheitert+=("$1")
}

phase "format (clang-format, .clang-format)" "$root/scripts/format.sh" --pruefen
if phase "build: fuzzers (clang, libFuzzer)" "$root/scripts/build.sh" fuzz; then
  phase "fuzzers" ctest --test-dir "$root/build/fuzz" --output-on-failure -L fuzz -j"$kerne"
else
  uebersprungen "fuzzers"
fi
if phase "build: all tests (gcc, ASan + LSan + UBSan)" "$root/scripts/build.sh" asan; then
  phase "unit and widget tests" ctest --test-dir "$root/build/asan" --output-on-failure -LE e2e -j"$parallel"
  asan=1
else
  uebersprungen "unit and widget tests"
  asan=0
fi
phase "installed package (build, lintian, apt, run as a user, remove)" "$root/tests/paket/paket.sh"
if [ $asan = 1 ]; then
  phase "end-to-end tests" ctest --test-dir "$root/build/asan" --output-on-failure -L e2e -j"$e2e_parallel"
else
  uebersprungen "end-to-end tests"
fi

echo "== summary ($(. /etc/os-release && echo "$PRETTY_NAME"), $kerne cores)"
while read -r status sekunden ok nok name; do
  printf '%-12s %5d s  %4d passed %3d failed  %s\n' "$status" "$sekunden" "$ok" "$nok" "$name"
done <"$phasen"
if [ ${#gescheitert[@]} -gt 0 ]; then
  echo "failed phases: $(IFS=';'; echo "${gescheitert[*]}")"
  exit 1
fi
