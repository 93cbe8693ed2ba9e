// SPDX-License-Identifier: GPL-3.0-or-later
// Where the magnifier copies from and where its crosshair goes. Pure
// arithmetic, kept apart from the widget so the screen-edge cases can be
// checked one by one.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

struct LupenAusschnitt {
    QRect bereich; // screen pixels copied, end exclusive
    QPoint kreuz;  // crossing point of the crosshair in control coordinates
};

// The area is centred on the pointer: half-width (width div 2) * zoom div 100,
// likewise for the height. Near an edge of `monitor` the area moves inward,
// and the crosshair leaves the control's centre by the same shift, scaled,
// towards where the pointer's pixel is shown.
LupenAusschnitt LupenAusschnittBerechnen(QSize steuerelement, int zoomStufe, QPoint zeiger, const QRect& monitor);
