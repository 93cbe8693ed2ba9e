// SPDX-License-Identifier: GPL-3.0-or-later
// Where each of the 48 palette swatches sits: its page and its place on the
// page's grid of six columns and two rows.
#pragma once

#include <QRect>

struct PalettenPlatz {
    int seite;      // 0..3
    QRect rechteck; // relative to the page
};

constexpr int PalettenFarbenAnzahl = 48;
constexpr int FarbenJeSeite = 12;

// nummer: 1..48, as in CFarbe1 .. CFarbe48
PalettenPlatz PalettenPlatzVon(int nummer);
