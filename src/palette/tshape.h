// SPDX-License-Identifier: GPL-3.0-or-later
// TShape: a filled rectangle whose fill is a TColor (system colours are
// painted in the desktop's live colour) with an optional one-pixel black
// outline. The colour preview, the fixed swatches and the 48 palette swatches
// are all TShapes. A shape that has the keyboard focus shows the focus mark:
// a ring in black or white, whichever stands out more from its fill.
#pragma once

#include "colour/farbe.h"

#include <QRect>
#include <QWidget>

class QPainter;

class TShape : public QWidget {
    Q_OBJECT
public:
    explicit TShape(QWidget* parent = nullptr, TColor fuellung = clWhite, bool rahmen = true);

    TColor Fuellfarbe() const { return fuellung_; }
    void FuellfarbeSetzen(TColor farbe);
    bool Rahmen() const { return rahmen_; }

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    TColor fuellung_;
    bool rahmen_;
};

// The colour a TColor is painted in: system colours resolved, then the
// component bytes.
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

// Relative luminance and contrast ratio as the web's accessibility rules
// define them.
double Leuchtdichte(const QColor& farbe);
double Kontrast(const QColor& a, const QColor& b);
// The colour an edge is drawn in over the button face. In a dark palette
// (text lighter than the face) an edge that stands less than mindestens:1
// against the face is drawn in the nearest shade that does, darker where the
// face leaves room for it, else lighter. Light palettes keep the desktop's
// colours: their relief lets the shadow alone carry the edge.
QColor KantenFarbe(const QColor& kante, const SystemfarbenQuelle& farben, double mindestens = 3.0);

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
// Switches the painter to device pixels and returns the raster of rechteck.
GeraeteRaster AufGeraetepixel(QPainter& maler, const QRect& rechteck);
// Edges of linie pixels along the inside of innen: top and left in oben,
// bottom and right in unten (drawn last, so they take the two corners).
void KastenMalen(QPainter& maler, const GeraeteRaster& raster, const QColor& oben, const QColor& unten);
// A keyboard focus mark: a ring of one colour along the inside of innen (or
// with inDerKante inside the raster's edge), breite logical pixels wide and
// rounded up to whole device pixels. At a fractional scale the pixels the
// element only partly covers are not its own to paint, so the ring is a
// device pixel wider there. A mark that covers a two-pixel ring's area at
// 3:1 against what it hides is what low vision needs.
void FokusRingMalen(QPainter& maler, const GeraeteRaster& raster, int breite, const QColor& farbe,
                    bool inDerKante = false);
