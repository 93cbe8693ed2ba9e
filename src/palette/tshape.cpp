// SPDX-License-Identifier: GPL-3.0-or-later
#include "palette/tshape.h"

#include <QAccessible>
#include <QPainter>

#include <cmath>

// Paints a flat swatch on whole device pixels and works out the colours of its edge and focus
// mark. paintEvent first lets AufGeraetepixel switch the painter and measure the rectangle, since
// KastenMalen and FokusRingMalen expect device coordinates from that raster. Fill and mark go
// through MalFarbe with the source SystemfarbenVon finds, so a system colour is resolved anew at
// each paint.
QColor MalFarbe(TColor farbe, const SystemfarbenQuelle& quelle)
{
    const TColor rgb = SystemfarbeAufloesen(farbe, quelle);
    return QColor(RotAnteil(rgb), GruenAnteil(rgb), BlauAnteil(rgb));
}

const SystemfarbenQuelle& SystemfarbenVon(const QWidget* widget)
{
    // For a window, window() is the widget itself, so the climb continues from its parent's
    // window. The dynamic_cast crosses from QWidget to an interface that does not derive from it.
    for (const QWidget* w = widget ? widget->window() : nullptr; w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (const auto* fenster = dynamic_cast<const Systemfarbenfenster*>(w))
            return fenster->Systemfarben();
    static const SystemfarbenQuelle klassisch;
    return klassisch;
}

TShape::TShape(QWidget* parent, TColor fuellung, bool rahmen)
    : QWidget(parent), fuellung_(fuellung), rahmen_(rahmen)
{
    // Qt then clears nothing behind the shape, so paintEvent has to cover the whole rectangle
    // itself; filling aussen does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TShape::FuellfarbeSetzen(TColor farbe)
{
    // The same colour again would only cost a repaint.
    if (farbe == fuellung_)
        return;
    fuellung_ = farbe;
    update();
    // Screen readers hear a swatch's colour as its description.
    if (QAccessible::isActive()) {
        QAccessibleEvent ereignis(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&ereignis);
    }
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter maler(this);
    const GeraeteRaster raster = AufGeraetepixel(maler, rect());
    const SystemfarbenQuelle& farben = SystemfarbenVon(this);
    maler.fillRect(raster.aussen, MalFarbe(fuellung_, farben));
    if (rahmen_) {
        const QColor kante = KantenFarbe(Qt::black, farben);
        KastenMalen(maler, raster, kante, kante);
    }
    // Qt repaints a widget when its focus comes and goes. The outline stays
    // as it is, so the ring inside it is a pixel wider: what changes still
    // covers a two-pixel ring's area.
    if (hasFocus()) {
        const QColor fuellung = MalFarbe(fuellung_, farben);
        const QColor marke = MalFarbe(Gegenfarbe(fuellung.red(), fuellung.green(), fuellung.blue()), farben);
        // On a 30 by 21 shape at scale 1, a two-pixel ring along the border covers 188 pixels.
        // Inside the outline the room is 28 by 19, where two pixels would cover 172 and three
        // cover 246.
        if (rahmen_)
            FokusRingMalen(maler, raster, 3, marke, true);
        else
            FokusRingMalen(maler, raster, 2, marke);
    }
}

double Leuchtdichte(const QColor& farbe)
{
    return Leuchtdichte(farbe.red(), farbe.green(), farbe.blue());
}

double Kontrast(const QColor& a, const QColor& b)
{
    const double la = Leuchtdichte(a);
    const double lb = Leuchtdichte(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor KantenFarbe(const QColor& kante, const SystemfarbenQuelle& farben, double mindestens)
{
    const QColor flaeche = MalFarbe(clBtnFace, farben);
    const double grund = Leuchtdichte(flaeche);
    if (grund >= Leuchtdichte(MalFarbe(clWindowText, farben)) || Kontrast(kante, flaeche) >= mindestens)
        return kante;
    // Black reaches 3:1 from a face luminance of 0.1 upwards, as (0.1 + 0.05) / 0.05 = 3. Over a
    // darker face, or for an edge no darker than the face, the mix goes towards white.
    const bool dunkler = Leuchtdichte(kante) < grund && Kontrast(Qt::black, flaeche) >= mindestens;
    const QColor ziel = dunkler ? QColor(Qt::black) : QColor(Qt::white);
    // The edge's own colour mixed towards black or white, so its tint stays.
    constexpr int schritte = 64;
    for (int i = 1; i < schritte; ++i) {
        const auto mischen = [&](int a, int b) { return a + (b - a) * i / schritte; };
        const QColor farbe(mischen(kante.red(), ziel.red()), mischen(kante.green(), ziel.green()),
                           mischen(kante.blue(), ziel.blue()));
        if (Kontrast(farbe, flaeche) >= mindestens)
            return farbe;
    }
    return ziel;
}

GeraeteRaster AufGeraetepixel(QPainter& maler, const QRect& rechteck)
{
    const QTransform geraet = maler.deviceTransform();
    const QRectF r = geraet.mapRect(QRectF(rechteck));
    // The inverse cancels the painter's whole mapping, so one unit is now one device pixel. The
    // painter stays that way: later drawing has to use the raster's coordinates, not logical ones.
    maler.setWorldTransform(geraet.inverted() * maler.worldTransform());
    // Positions like 12.0000001 count as whole.
    constexpr double spiel = 1e-6;
    const auto ab = [](double x) { return static_cast<int>(std::floor(x + spiel)); };
    const auto auf = [](double x) { return static_cast<int>(std::ceil(x - spiel)); };
    GeraeteRaster raster;
    // QRect's corner points are inclusive, hence the - 1. At scale 1.25 a span from 35 to 65
    // becomes 43.75 to 81.25: aussen takes pixels 43 to 81, innen 44 to 80.
    raster.aussen = QRect(QPoint(ab(r.left()), ab(r.top())), QPoint(auf(r.right()) - 1, auf(r.bottom()) - 1));
    raster.innen = QRect(QPoint(auf(r.left()), auf(r.top())), QPoint(ab(r.right()) - 1, ab(r.bottom()) - 1));
    raster.linie = qMax(1, ab(geraet.m11()));
    raster.skala = geraet.m11();
    return raster;
}

void KastenMalen(QPainter& maler, const GeraeteRaster& raster, const QColor& oben, const QColor& unten)
{
    const QRect& k = raster.innen;
    const int d = raster.linie;
    maler.fillRect(QRect(k.left(), k.top(), k.width(), d), oben);
    maler.fillRect(QRect(k.left(), k.top(), d, k.height()), oben);
    maler.fillRect(QRect(k.left(), k.bottom() - d + 1, k.width(), d), unten);
    maler.fillRect(QRect(k.right() - d + 1, k.top(), d, k.height()), unten);
}

namespace {

int FokusRingBreite(int breite, double skala)
{
    constexpr double spiel = 1e-6;
    const bool ganz = std::abs(skala - std::round(skala)) < spiel;
    return qMax(1, static_cast<int>(std::ceil(breite * skala - spiel)) + (ganz ? 0 : 1));
}

} // namespace

void FokusRingMalen(QPainter& maler, const GeraeteRaster& raster, int breite, const QColor& farbe, bool inDerKante)
{
    GeraeteRaster ring = raster;
    if (inDerKante)
        ring.innen.adjust(raster.linie, raster.linie, -raster.linie, -raster.linie);
    ring.linie = FokusRingBreite(breite, raster.skala);
    // Two sides this thick would meet or overrun the rectangle, so it is filled instead: at linie
    // 3 a width of 6 is filled, while 7 keeps a one-pixel gap.
    if (ring.innen.width() <= 2 * ring.linie || ring.innen.height() <= 2 * ring.linie) {
        maler.fillRect(ring.innen, farbe);
        return;
    }
    KastenMalen(maler, ring, farbe, farbe);
}
