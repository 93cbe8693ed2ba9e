// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop the preview benchmark points at: upright stripes of two
// colours, so that a step of one stripe changes the colour under the
// pointer and the preview's colour tells which move it shows.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRgb>

constexpr int StreifenBreite = 16; // logical pixels
constexpr QRgb StreifenFarben[2] = {qRgb(0x1f, 0x5f, 0xa0), qRgb(0xd0, 0xa0, 0x20)};

inline int StreifenAn(int logischX)
{
    return (logischX / StreifenBreite) % 2;
}

// The stripes over an output of `geraet` device pixels at a whole scale.
inline QImage StreifenBild(QSize geraet, int skala)
{
    QImage bild(geraet, QImage::Format_RGB32);
    QPainter maler(&bild);
    const int breite = StreifenBreite * skala;
    for (int x = 0, i = 0; x < geraet.width(); x += breite, ++i)
        maler.fillRect(x, 0, breite, geraet.height(), QColor(StreifenFarben[i % 2]));
    return bild;
}
