// SPDX-License-Identifier: GPL-3.0-or-later
// Where the main window first appears: the framed window centred on the
// whole virtual desktop. Reckoned in device pixels, since Qt's logical
// screen geometries keep the screens' device origins with scaled sizes
// (their union is no desktop at scales above 1), and the window manager
// gives its frame in device pixels.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The frame the window manager puts around the client area, in device pixels.
struct Rahmenbreiten {
    int links = 0;
    int rechts = 0;
    int oben = 0;
    int unten = 0;
};

// The client area's top-left, in device pixels, that centres the framed
// window on the desktop, never above or left of it.
QPoint ZentrierteLage(const QRect& desktop, QSize client, Rahmenbreiten rahmen);

// The union of all screens' device geometries.
QRect VirtuellerDesktop();

// Asks an EWMH window manager for the frame it will give the window
// (_NET_REQUEST_FRAME_EXTENTS) and waits at most `wartezeitMs` for the
// answer; no frame when there is no such window manager or no answer.
// Creates the window's native window, but does not show it.
Rahmenbreiten RahmenErfragen(QWidget* fenster, int wartezeitMs);

// Moves the hidden window to its centred place.
void Zentrieren(QWidget* fenster);
