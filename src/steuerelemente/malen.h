// SPDX-License-Identifier: GPL-3.0-or-later
// The controls' drawing kit: the colour a TColor is painted in, and painting
// on whole device pixels, so that edges and marks stay sharp and whole at
// any screen scale.
#pragma once

#include "colour/farbe.h"

#include <QColor>
#include <QRect>

class QPainter;
class QTransform;
class QWidget;

// The colour a TColor is painted in: system colours resolved through the
// provider, then the component bytes.
QColor MalFarbe(TColor farbe, const SystemfarbenQuelle& quelle);

// A window that gives the controls on it the system colours it was made
// with. A control paints in those of the first such window at or above it
// (its dialogs' controls in their parent's), elsewhere in the classic ones.
class Systemfarbenfenster {
public:
    virtual const SystemfarbenQuelle& Systemfarben() const = 0;

protected:
    ~Systemfarbenfenster() = default;
};
const SystemfarbenQuelle& SystemfarbenVon(const QWidget* widget);

// A widget's rectangle on whole device pixels, for painting at any scale.
// At fractional scales a one-pixel line drawn in logical coordinates falls
// between device pixels and is lost under a neighbour's fill. So fills take
// every device pixel the rectangle touches (aussen) and edges lie on the
// outermost pixels wholly inside it (innen), linie pixels thick. At scale 1
// both are the rectangle itself and linie is 1.
struct GeraeteRaster {
    QRect aussen;
    QRect innen;
    int linie = 1;
    double skala = 1; // device pixels per logical pixel
};
// The raster of rechteck under the painter's device transform geraet.
GeraeteRaster GeraeteRasterBerechnen(const QTransform& geraet, const QRect& rechteck);
// Switches the painter to device pixels and returns the raster of rechteck.
GeraeteRaster AufGeraetepixel(QPainter& maler, const QRect& rechteck);
// Edges of linie pixels along the inside of innen: top and left in oben,
// bottom and right in unten (drawn last, so they take the two corners).
void KastenMalen(QPainter& maler, const GeraeteRaster& raster, const QColor& oben, const QColor& unten);
