// SPDX-License-Identifier: GPL-3.0-or-later
// The window font: "MS Sans Serif" at 11 px through the free recreation that
// Debian's fonts-wine ships outside fontconfig's path. Its file holds bitmap
// strikes only (13, 16 and 20 px high), which Qt draws as small glyphs at
// scaled advances under any scaling; so wherever a window is shown at a
// device pixel ratio other than 1, and where the file is missing, the window
// uses Liberation Sans of the same character height instead, narrowed to
// the bitmap font's widths so that every caption fits its fixed box.
#pragma once

#include <QFont>

QFont FensterSchrift(int pixelGroesse = 11, qreal pixelVerhaeltnis = 1.0);
// Loads the font file once and makes the font for the primary screen's
// ratio the application's.
void FensterSchriftEinrichten();
// Makes the font for this ratio the application's; nothing when it already is.
void FensterSchriftWaehlen(qreal pixelVerhaeltnis);
