// SPDX-License-Identifier: GPL-3.0-or-later
// Palette text shared by the palette file tests.
#pragma once

#include "palette/palettendatei.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// A file's bytes, or a marker no test expects when it cannot be read.
inline QByteArray Lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unlesbar>");
}

inline bool Schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(inhalt) == inhalt.size();
}

// Keys von..bis as a save writes them.
inline QByteArray Schluessel(int von, int bis, const Palette& farben, const QByteArray& ende = "\n")
{
    QByteArray aus;
    for (int n = von; n <= bis; ++n)
        aus += "CFarbe" + QByteArray::number(n) + '=' + QByteArray::number(farben[n - 1]) + ende;
    return aus;
}

// Red, green and the system colour clBtnFace, the rest black.
inline Palette Beispiel()
{
    Palette p{};
    p[0] = 255;
    p[1] = 32768;
    p[2] = -16777201;
    return p;
}
