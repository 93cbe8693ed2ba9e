// SPDX-License-Identifier: GPL-3.0-or-later
// The window font: "MS Sans Serif" at 11 px through the free recreation that
// Debian's fonts-wine ships outside fontconfig's path. Its file holds bitmap
// strikes only (13, 16 and 20 px high), which Qt draws as small glyphs at
// scaled advances under any scaling; so wherever a window is shown at a
// device pixel ratio other than 1 the window uses the scalable "Tahoma" from
// the same package, sized so that its capitals stand as high as the bitmap
// font's and narrowed to its widths, so that every caption keeps its box.
// Without those files it falls back to Liberation Sans.
#pragma once

#include <QFont>

QFont FensterSchrift(int pixelGroesse = 11, qreal pixelVerhaeltnis = 1.0);
// Makes the font for the primary screen's ratio the application's.
void FensterSchriftEinrichten();
// Makes the font for this ratio the application's; nothing when it already is.
void FensterSchriftWaehlen(qreal pixelVerhaeltnis);
