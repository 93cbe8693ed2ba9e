// SPDX-License-Identifier: GPL-3.0-or-later
#include "steuerelemente/fokusring.h"

#include "colour/farbe.h"

#include <QImage>
#include <QPainter>

#include <cmath>

void FokusringMalen(QPainter& maler, const QRect& feld, const std::function<void(QPainter&)>& inhalt)
{
    const QTransform geraet = maler.deviceTransform();
    const QRectF r = geraet.mapRect(QRectF(feld));
    // The device pixels wholly inside the element: at a fractional scale the
    // others are not its own to paint, and the ring is a pixel wider there
    // for them, as the swatches' rings are. Positions like 12.0000001 count
    // as whole.
    constexpr double spiel = 1e-6;
    const auto ab = [](double x) { return static_cast<int>(std::floor(x + spiel)); };
    const auto auf = [](double x) { return static_cast<int>(std::ceil(x - spiel)); };
    const QRect innen(QPoint(auf(r.left()), auf(r.top())), QPoint(ab(r.right()) - 1, ab(r.bottom()) - 1));
    if (innen.isEmpty())
        return;
    const double skala = geraet.m11();
    const int dicke = qMax(1, auf(2 * skala)) + (std::abs(skala - std::round(skala)) < spiel ? 0 : 1);
    QImage bild(innen.size(), QImage::Format_RGB32);
    bild.fill(Qt::black);
    {
        QPainter unter(&bild);
        unter.setRenderHints(maler.renderHints());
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
