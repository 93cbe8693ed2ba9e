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
