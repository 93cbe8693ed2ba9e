// SPDX-License-Identifier: GPL-3.0-or-later
#include "bildmessung.h"

#include <array>

namespace {

// The most frequent grey of a box: the ground its text stands on.
int Grund(const QImage& bild, const QRect& r)
{
    std::array<int, 256> haeufigkeit{};
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++haeufigkeit[qGray(bild.pixel(x, y))];
    int grund = 0;
    for (int g = 1; g < 256; ++g)
        if (haeufigkeit[g] > haeufigkeit[grund])
            grund = g;
    return grund;
}

} // namespace

double Zwischengrauanteil(const QImage& bild, const QRect& kasten)
{
    const QRect r = kasten & bild.rect();
    const int flaeche = Grund(bild, r);
    if (flaeche == 0)
        return -1;
    int tinte = 0, zwischen = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const double weg = double(flaeche - qGray(bild.pixel(x, y))) / flaeche;
            if (weg > 0.85)
                ++tinte;
            else if (weg > 0.1)
                ++zwischen;
        }
    if (tinte + zwischen == 0)
        return -1;
    return double(zwischen) / (tinte + zwischen);
}

double Blockanteil(const QImage& bild, const QRect& kasten, int k)
{
    const QRect r = kasten & bild.rect();
    const int flaeche = Grund(bild, r);
    if (flaeche == 0 || k < 1)
        return -1;
    int text = 0, gleich = 0;
    for (int y = r.top(); y + k - 1 <= r.bottom(); y += k)
        for (int x = r.left(); x + k - 1 <= r.right(); x += k) {
            const QRgb erstes = bild.pixel(x, y);
            bool einerlei = true, schrift = false;
            for (int j = 0; j < k; ++j)
                for (int i = 0; i < k; ++i) {
                    const QRgb p = bild.pixel(x + i, y + j);
                    einerlei = einerlei && p == erstes;
                    schrift = schrift || double(flaeche - qGray(p)) / flaeche > 0.1;
                }
            if (schrift) {
                ++text;
                gleich += einerlei;
            }
        }
    if (text == 0)
        return -1;
    return double(gleich) / text;
}

Leistenbild LeisteLesen(const QImage& bild, const QRect& feld)
{
    Leistenbild leiste{feld & bild.rect(), 0, {}};
    const QRect& r = leiste.feld;
    if (r.isEmpty())
        return leiste;
    leiste.farbe = bild.pixel(r.topLeft());
    leiste.tinte.fill(false, r.width());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (bild.pixel(x, y) != leiste.farbe)
                leiste.tinte[x - r.left()] = true;
    return leiste;
}

std::optional<Leistenbild> LeisteFinden(const QImage& bild, const QList<QRgb>& farben, int hoehe,
                                        const QRect& ausser)
{
    auto gleich = [&bild](int x, int y, QRgb farbe) { return bild.valid(x, y) && bild.pixel(x, y) == farbe; };
    for (int y = 0; y + hoehe <= bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb farbe = bild.pixel(x, y);
            if (!farben.contains(farbe) || gleich(x - 1, y, farbe) || gleich(x, y - 1, farbe)
                || ausser.contains(x, y))
                continue;
            int j = 0;
            while (j < hoehe && gleich(x, y + j, farbe))
                ++j;
            int breite = 0;
            while (gleich(x + breite, y, farbe))
                ++breite;
            if (j == hoehe && !gleich(x, y + hoehe, farbe) && breite >= 3 * hoehe)
                return LeisteLesen(bild, QRect(x, y, breite, hoehe));
        }
    }
    return std::nullopt;
}

QString LeistenVergleich(const Leistenbild& box, const Leistenbild& haupt, int knopf, int luecke, int woerter)
{
    const int b = box.tinte.size(), h = haupt.tinte.size();
    if (b < 2 * knopf || h < 3 * knopf)
        return QStringLiteral("a bar of %1 px").arg(b);
    for (int i = 0; i < knopf; ++i)
        if (box.tinte[b - knopf + i] != haupt.tinte[h - knopf + i])
            return QStringLiteral("not the same sign at the right end");
    int ende = b - knopf - 1;
    while (ende >= 0 && !box.tinte[ende])
        --ende;
    if (ende < 0)
        return QStringLiteral("no title");
    if (woerter == 0)
        return ende < b - 2 * knopf ? QString() : QStringLiteral("a second button or a long title");
    if (ende + luecke >= h - knopf)
        return QStringLiteral("the title is %1 px long").arg(ende);
    for (int i = 0; i <= ende; ++i)
        if (box.tinte[i] != haupt.tinte[i])
            return QStringLiteral("the title differs from the window's at %1 px").arg(i);
    for (int i = ende + 1; i <= ende + luecke; ++i)
        if (haupt.tinte[i])
            return QStringLiteral("the title ends inside a word at %1 px").arg(ende);
    int gezaehlt = 1;
    for (int i = 0, leer = 0; i <= ende; ++i) {
        leer = haupt.tinte[i] ? 0 : leer + 1;
        gezaehlt += leer == luecke + 1 && i >= leer;
    }
    if (gezaehlt != woerter)
        return QStringLiteral("the title has %1 words").arg(gezaehlt);
    return {};
}
