// SPDX-License-Identifier: GPL-3.0-or-later
// Measures on screenshots of the window: how sharp its text is drawn.
#pragma once

#include <QImage>
#include <QRect>

// Of the pixels in `kasten` that belong to dark text on a plain face, the
// share in between the face and the ink: 0 for a bitmap font drawn 1:1,
// about a half for antialiased outlines at 200 %, near 1 where a compositor
// scaled the window up with a filter. The face is the box's most frequent
// grey; a pixel counts as text when it is more than a tenth of the way from
// the face towards black, and as ink beyond 85 % of the way. -1 when the box
// holds no text.
double Zwischengrauanteil(const QImage& bild, const QRect& kasten);

// Of the k × k blocks of `kasten` (from its top left) that hold text, the
// share whose pixels are all alike: 1 where the window was drawn at 100 %
// and its pixels were enlarged k times, well below that where the text was
// drawn at the scale. -1 when the box holds no text.
double Blockanteil(const QImage& bild, const QRect& kasten, int k);
