#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The tree's C and C++ sources in the style of .clang-format.
#   scripts/format.sh           formats them in place
#   scripts/format.sh --pruefen lists the files that are off and fails
# The tree is formatted with clang-format 14 (Debian 12); other major
# versions break some lines differently, so the check runs only with that
# one and says so elsewhere.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
command -v clang-format >/dev/null || { echo "clang-format is missing (scripts/install-deps.sh test)"; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t dateien < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tests/*.c' 'bench/*.cpp' 'bench/*.h')
else
  # A copy without its history (the Debian roots of scripts/test-debian.sh).
  mapfile -t dateien < <(find src tests bench -path '*/build' -prune -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print | sort)
fi
if [ "${1:-}" != "--pruefen" ]; then
  clang-format -i "${dateien[@]}"
  exit 0
fi
version=$(clang-format --version | sed -E 's/.*version ([0-9]+).*/\1/')
if [ "$version" != 14 ]; then
  echo "format check skipped: clang-format $version breaks lines otherwise than 14, which the tree follows"
  exit 0
fi
abweichend=()
for f in "${dateien[@]}"; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || abweichend+=("$f")
done
if [ ${#abweichend[@]} -gt 0 ]; then
  printf 'not formatted (scripts/format.sh formats them):\n'
  printf '  %s\n' "${abweichend[@]}"
  exit 1
fi
echo "${#dateien[@]} files formatted as .clang-format asks"
