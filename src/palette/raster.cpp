// SPDX-License-Identifier: GPL-3.0-or-later
#include "palette/raster.h"

PalettenPlatz PalettenPlatzVon(int nummer)
{
    const int seite = (nummer - 1) / FarbenJeSeite;
    const int k = (nummer - 1) % FarbenJeSeite + 1; // 1..12 on its page
    int spalte;
    int zeile;
    if (seite == 0 || k <= 2) {
        // The first page, and the first column of every page, run column by column.
        spalte = (k - 1) / 2;
        zeile = (k - 1) % 2;
    } else if (k <= 7) {
        spalte = k - 2;
        zeile = 0;
    } else {
        spalte = k - 7;
        zeile = 1;
    }
    return {seite, QRect(1 + 35 * spalte, zeile == 0 ? 2 : 27, 30, 21), spalte, zeile};
}

int PalettenNummerAn(int seite, int spalte, int zeile)
{
    if (seite < 0 || seite >= PalettenFarbenAnzahl / FarbenJeSeite || spalte < 0 || spalte >= PalettenSpalten
        || zeile < 0 || zeile >= PalettenZeilen)
        return 0;
    const int b = seite * FarbenJeSeite;
    if (seite == 0 || spalte == 0)
        return b + 2 * spalte + zeile + 1;
    return b + (zeile == 0 ? 2 : 7) + spalte;
}
