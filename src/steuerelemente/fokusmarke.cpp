// SPDX-License-Identifier: GPL-3.0-or-later
#include "steuerelemente/fokusmarke.h"

#include "colour/farbe.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

// The ring's width in device pixels.
int FokusRingBreite(int breite, double skala)
{
    constexpr double spiel = 1e-6;
    const bool ganz = std::abs(skala - std::round(skala)) < spiel;
    // Taking spiel off first keeps a product such as 4.0000001 from rounding up to 5. Width 2
    // gives 4 at scale 2; at 1.25 it gives 3 from 2.5, plus the extra pixel, so 4 as well.
    return qMax(1, static_cast<int>(std::ceil(breite * skala - spiel)) + (ganz ? 0 : 1));
}

} // namespace

// The painter must already be in device pixels, as AufGeraetepixel leaves it, since the raster's
// numbers are drawn as they are.
void FokusMarkeMalen(QPainter& maler, const GeraeteRaster& raster, int breite, const QColor& farbe,
                     bool inDerKante)
{
    GeraeteRaster ring = raster;
    if (inDerKante)
        ring.innen.adjust(raster.linie, raster.linie, -raster.linie, -raster.linie);
    ring.linie = FokusRingBreite(breite, raster.skala);
    // Opposite sides would meet or overlap: with a ring of 2, a box 4 pixels high has no middle
    // left, so it is filled whole.
    if (ring.innen.width() <= 2 * ring.linie || ring.innen.height() <= 2 * ring.linie) {
        maler.fillRect(ring.innen, farbe);
        return;
    }
    KastenMalen(maler, ring, farbe, farbe);
}

void FokusMarkeUeberBildMalen(QPainter& maler, const QRect& feld, const std::function<void(QPainter&)>& inhalt)
{
    const QTransform geraet = maler.deviceTransform();
    const GeraeteRaster raster = GeraeteRasterBerechnen(geraet, feld);
    const QRect& innen = raster.innen;
    if (innen.isEmpty())
        return;
    const int dicke = FokusRingBreite(2, raster.skala);
    QImage bild(innen.size(), QImage::Format_RGB32);
    bild.fill(Qt::black);
    {
        // The inner scope ends this painter before the picture's pixels are read below.
        QPainter unter(&bild);
        unter.setRenderHints(maler.renderHints());
        // The shift applies after the device transform, so innen's first pixel lands at 0,0 while
        // inhalt keeps its logical coordinates.
        unter.setTransform(geraet * QTransform::fromTranslate(-innen.x(), -innen.y()));
        inhalt(unter);
    }
    QImage ring(innen.size(), QImage::Format_ARGB32_Premultiplied);
    ring.fill(Qt::transparent);
    const int w = innen.width(), h = innen.height();
    for (int y = 0; y < h; ++y) {
        const auto* quelle = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        auto* ziel = reinterpret_cast<QRgb*>(ring.scanLine(y));
        const bool kante = y < dicke || y >= h - dicke;
        for (int x = 0; x < w; ++x) {
            // Middle pixels stay transparent, so what the painter already holds there is left
            // alone.
            if (!kante && x >= dicke && x < w - dicke)
                continue;
            const QRgb p = quelle[x];
            ziel[x] = Gegenfarbe(qRed(p), qGreen(p), qBlue(p)) == clBlack ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        }
    }
    maler.save();
    // Device pixels, one to one.
    maler.setWorldTransform(geraet.inverted() * maler.worldTransform());
    maler.drawImage(innen.topLeft(), ring);
    maler.restore();
}
