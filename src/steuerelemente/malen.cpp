// SPDX-License-Identifier: GPL-3.0-or-later
#include "steuerelemente/malen.h"

#include <QPainter>
#include <QPointer>
#include <QTransform>
#include <QWidget>

#include <cmath>

QColor MalFarbe(TColor farbe, const SystemfarbenQuelle& quelle)
{
    const TColor rgb = SystemfarbeAufloesen(farbe, quelle);
    return QColor(RotAnteil(rgb), GruenAnteil(rgb), BlauAnteil(rgb));
}

const SystemfarbenQuelle& SystemfarbenVon(const QWidget* widget)
{
    static const SystemfarbenQuelle klassisch;
    // Every control asks at every paint, nearly always from the same
    // window: the last window's answer is kept, so the cross-casts below
    // run once per window rather than once per paint (start-up cost). The
    // guard forgets it when that window goes.
    static QPointer<const QWidget> letztes;
    static const SystemfarbenQuelle* antwort = &klassisch;
    const QWidget* oben = widget ? widget->window() : nullptr;
    // Without the test for oben, a null widget would match the guard emptied by a destroyed window
    // and get that window's old answer.
    if (oben && oben == letztes.data())
        return *antwort;
    antwort = &klassisch;
    for (const QWidget* w = oben; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (const auto* fenster = dynamic_cast<const Systemfarbenfenster*>(w)) {
            // The address is kept while this window is the last one asked, so what Systemfarben
            // returns must live as long as the window, and a switch to another object would go
            // unnoticed until then.
            antwort = &fenster->Systemfarben();
            break;
        }
    letztes = oben;
    return *antwort;
}

GeraeteRaster GeraeteRasterBerechnen(const QTransform& geraet, const QRect& rechteck)
{
    const QRectF r = geraet.mapRect(QRectF(rechteck));
    // Positions like 12.0000001 count as whole.
    constexpr double spiel = 1e-6;
    const auto ab = [](double x) { return static_cast<int>(std::floor(x + spiel)); };
    const auto auf = [](double x) { return static_cast<int>(std::ceil(x - spiel)); };
    GeraeteRaster raster;
    // QRect's right and bottom are inclusive, hence the 1 taken off. Left 1 and width 2 at scale
    // 1.5 span 1.5 to 4.5: aussen covers pixels 1 to 4, innen 2 to 3. A very narrow rectangle can
    // leave innen empty.
    raster.aussen = QRect(QPoint(ab(r.left()), ab(r.top())), QPoint(auf(r.right()) - 1, auf(r.bottom()) - 1));
    raster.innen = QRect(QPoint(auf(r.left()), auf(r.top())), QPoint(ab(r.right()) - 1, ab(r.bottom()) - 1));
    raster.linie = qMax(1, ab(geraet.m11()));
    raster.skala = geraet.m11();
    return raster;
}

GeraeteRaster AufGeraetepixel(QPainter& maler, const QRect& rechteck)
{
    const QTransform geraet = maler.deviceTransform();
    const GeraeteRaster raster = GeraeteRasterBerechnen(geraet, rechteck);
    // Cancels the whole device transform and stays in force: a caller that goes on in logical
    // coordinates must save and restore the painter.
    maler.setWorldTransform(geraet.inverted() * maler.worldTransform());
    return raster;
}

void KastenMalen(QPainter& maler, const GeraeteRaster& raster, const QColor& oben, const QColor& unten)
{
    const QRect& k = raster.innen;
    const int d = raster.linie;
    maler.fillRect(QRect(k.left(), k.top(), k.width(), d), oben);
    maler.fillRect(QRect(k.left(), k.top(), d, k.height()), oben);
    // bottom() is the last row inside, so with bottom 9 and d 2 the strip covers rows 8 and 9.
    maler.fillRect(QRect(k.left(), k.bottom() - d + 1, k.width(), d), unten);
    maler.fillRect(QRect(k.right() - d + 1, k.top(), d, k.height()), unten);
}
