// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard focus mark, one for every control: a ring along the inside
// of the control on whole device pixels, breite logical pixels wide and
// rounded up to whole device pixels. At a fractional scale the pixels the
// control only partly covers are not its own to paint, so the ring is a
// device pixel wider there. A mark that covers a two-pixel ring's area at
// 3:1 against what it hides is what low vision needs.
#pragma once

#include "steuerelemente/malen.h"

#include <functional>

class QColor;
class QPainter;
class QRect;

// The mark in one colour along the inside of the raster's innen (or with
// inDerKante inside the raster's edge), for controls whose face is known:
// the swatches, the sliders, the fields, lists and buttons.
void FokusMarkeMalen(QPainter& maler, const GeraeteRaster& raster, int breite, const QColor& farbe,
                     bool inDerKante = false);
// The mark over a control that shows a picture (the magnifier's screen
// image, the logo), two pixels wide along the edge of feld (in the
// painter's coordinates), each of its pixels black or white, whichever
// stands out more from what the control shows there. So the whole ring
// stands at 4.58:1 or more against the picture without it, whatever the
// picture and the desktop's palette. `inhalt` paints what the control
// shows, as its own painting does; it is painted into a picture to learn
// the colours, and only the ring reaches the painter.
void FokusMarkeUeberBildMalen(QPainter& maler, const QRect& feld, const std::function<void(QPainter&)>& inhalt);
