// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard focus mark of an element that shows a picture (the
// magnifier's screen image, the logo): a ring along its edge, two pixels
// wide and on whole device pixels at any scale, each of its pixels black or
// white, whichever stands out more from what the element shows there. So the
// whole ring stands at 4.58:1 or more against the picture without it,
// whatever the picture and the desktop's palette. It lives with the
// magnifier, the lowest floor both the magnifier and the window share.
#pragma once

#include <QRect>

#include <functional>

class QPainter;

// Paints the ring over the element `feld` (in the painter's coordinates).
// `inhalt` paints what the element shows, as its own painting does; it is
// painted into a picture to learn the colours, and only the ring reaches
// the painter.
void FokusringMalen(QPainter& maler, const QRect& feld, const std::function<void(QPainter&)>& inhalt);
