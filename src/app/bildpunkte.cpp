// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/bildpunkte.h"

#include <QImage>

#include <cstring>

QPixmap ProgrammBild(const char* name)
{
    for (int i = 0; i < BildpunkteAnzahl; ++i) {
        const Bildpunkte& b = BildpunkteTabelle[i];
        if (std::strcmp(b.name, name) != 0)
            continue;
        // The image only borrows the array; the pixmap takes a copy.
        const QImage bild(reinterpret_cast<const uchar*>(b.daten), b.breite, b.hoehe, b.breite * 4,
                          b.alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        QPixmap pixmap = QPixmap::fromImage(bild);
        // As Qt's image reader does for a file named "@2x".
        if (std::strstr(b.name, "@2x"))
            pixmap.setDevicePixelRatio(2);
        return pixmap;
    }
    return {};
}
