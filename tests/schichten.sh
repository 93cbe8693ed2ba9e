#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The source folders are floors: a folder includes headers of its own and of
# the floors below it, never of one beside or above it.
#   tests/schichten.sh SRC_DIR
set -euo pipefail
src=$1
declare -A erlaubt=(
  [ort]="ort"
  [colour]="colour"
  [palette]="palette colour ort"
  [desktop]="desktop colour ort"
  [steuerelemente]="steuerelemente desktop colour"
  [picker]="picker steuerelemente desktop colour ort"
  [app]="app steuerelemente palette desktop picker colour ort"
)
fehler=0
for ordner in "${!erlaubt[@]}"; do
  while IFS=: read -r datei _ ziel; do
    stock=${ziel%%/*}
    [ -d "$src/$stock" ] || continue
    case " ${erlaubt[$ordner]} " in
      *" $stock "*) ;;
      *) echo "$datei includes $ziel: $ordner may not build on $stock"; fehler=1 ;;
    esac
  done < <(grep -rHo --include='*.cpp' --include='*.h' '^#include "[^"]*"' "$src/$ordner" \
             | sed -E 's/:#include "/::/; s/"$//')
done
exit $fehler
