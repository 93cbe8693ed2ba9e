// SPDX-License-Identifier: GPL-3.0-or-later
// Where each of the 48 palette swatches sits: its page and its place on the
// page's grid of six columns and two rows.
#pragma once

#include <QRect>

struct PalettenPlatz {
    int seite;      // 0..3
    QRect rechteck; // relative to the page
    int spalte;     // 0..5
    int zeile;      // 0 (top) or 1
};

constexpr int PalettenFarbenAnzahl = 48;
constexpr int FarbenJeSeite = 12;
constexpr int PalettenSpalten = 6;
constexpr int PalettenZeilen = 2;

// nummer: 1..48, as in CFarbe1 .. CFarbe48
PalettenPlatz PalettenPlatzVon(int nummer);
// The swatch at a place of a page's grid: seite 0..3, spalte 0..5, zeile
// 0 (top) or 1; 0 for a place outside the grid.
int PalettenNummerAn(int seite, int spalte, int zeile);
