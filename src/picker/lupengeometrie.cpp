// SPDX-License-Identifier: GPL-3.0-or-later
#include "picker/lupengeometrie.h"

#include <algorithm>

namespace {

struct Achse {
    int anfang;
    int kreuz;
};

// One axis: the area [zeiger - halb, zeiger + halb) kept inside
// [monitorAnfang, monitorAnfang + monitorLaenge).
Achse AchseBerechnen(int laenge, int zoom, int zeiger, int monitorAnfang, int monitorLaenge)
{
    const int halb = std::max(1, (laenge / 2) * zoom / 100);
    const int breite = 2 * halb;
    int anfang = zeiger - halb;
    anfang = std::min(anfang, monitorAnfang + monitorLaenge - breite);
    // A monitor narrower than the area keeps the area at its start.
    anfang = std::max(anfang, monitorAnfang);
    const int verschiebung = zeiger - (anfang + halb);
    const int kreuz = laenge / 2 + verschiebung * laenge / breite;
    return {anfang, std::clamp(kreuz, 0, std::max(0, laenge - 1))};
}

} // namespace

LupenAusschnitt LupenAusschnittBerechnen(QSize steuerelement, int zoomStufe, QPoint zeiger, const QRect& monitor)
{
    const int zoom = std::clamp(zoomStufe, 1, 100);
    const Achse x = AchseBerechnen(steuerelement.width(), zoom, zeiger.x(), monitor.x(), monitor.width());
    const Achse y = AchseBerechnen(steuerelement.height(), zoom, zeiger.y(), monitor.y(), monitor.height());
    const int breite = 2 * std::max(1, (steuerelement.width() / 2) * zoom / 100);
    const int hoehe = 2 * std::max(1, (steuerelement.height() / 2) * zoom / 100);
    return {QRect(x.anfang, y.anfang, breite, hoehe), QPoint(x.kreuz, y.kreuz)};
}
