// SPDX-License-Identifier: GPL-3.0-or-later
// The window's pictures, compiled in as pixels (tools/bildpunkte makes them
// from the PNG files at build time): a PNG read at start costs more than the
// rest of the window's pictures together, since Qt's image reader first loads
// every image plugin.
#pragma once

#include <QPixmap>

struct Bildpunkte {
    const char* name;
    int breite, hoehe;
    bool alpha;
    const quint32* daten;
};

extern const Bildpunkte BildpunkteTabelle[];
extern const int BildpunkteAnzahl;

// The picture "logo", "logo@2x", "kopieren", "symbol16" and so on; a null
// pixmap for an unknown name.
QPixmap ProgrammBild(const char* name);
