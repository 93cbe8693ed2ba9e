// SPDX-License-Identifier: GPL-3.0-or-later
#include "palette/tshape.h"

#include <QAccessible>
#include <QPainter>

#include <cmath>

QColor MalFarbe(TColor farbe)
{
    const TColor rgb = SystemfarbeAufloesen(farbe);
    return QColor(RotAnteil(rgb), GruenAnteil(rgb), BlauAnteil(rgb));
}

TShape::TShape(QWidget* parent, TColor fuellung, bool rahmen)
    : QWidget(parent), fuellung_(fuellung), rahmen_(rahmen)
{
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
    maler.fillRect(raster.aussen, MalFarbe(fuellung_));
    if (rahmen_)
        KastenMalen(maler, raster, Qt::black, Qt::black);
    // Qt repaints a widget when its focus comes and goes.
    if (hasFocus())
        FokusMarkeMalen(maler, raster, !rahmen_);
}

GeraeteRaster AufGeraetepixel(QPainter& maler, const QRect& rechteck)
{
    const QTransform geraet = maler.deviceTransform();
    const QRectF r = geraet.mapRect(QRectF(rechteck));
    maler.setWorldTransform(geraet.inverted() * maler.worldTransform());
    // Positions like 12.0000001 count as whole.
    constexpr double spiel = 1e-6;
    const auto ab = [](double x) { return static_cast<int>(std::floor(x + spiel)); };
    const auto auf = [](double x) { return static_cast<int>(std::ceil(x - spiel)); };
    GeraeteRaster raster;
    raster.aussen = QRect(QPoint(ab(r.left()), ab(r.top())), QPoint(auf(r.right()) - 1, auf(r.bottom()) - 1));
    raster.innen = QRect(QPoint(auf(r.left()), auf(r.top())), QPoint(ab(r.right()) - 1, ab(r.bottom()) - 1));
    raster.linie = qMax(1, ab(geraet.m11()));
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

void FokusMarkeMalen(QPainter& maler, const GeraeteRaster& raster, bool aussenlinie)
{
    GeraeteRaster ring = raster;
    const int d = raster.linie;
    if (aussenlinie)
        KastenMalen(maler, ring, Qt::black, Qt::black);
    ring.innen.adjust(d, d, -d, -d);
    KastenMalen(maler, ring, Qt::white, Qt::white);
    ring.innen.adjust(d, d, -d, -d);
    KastenMalen(maler, ring, Qt::black, Qt::black);
}
