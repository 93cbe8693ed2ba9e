// SPDX-License-Identifier: GPL-3.0-or-later
#include "picker/farbquelle.h"

#include "desktop/sitzung.h"
#include "picker/bildschirm.h"

namespace {

struct Quellenzeile {
    bool (*passt)(const Desktopsitzung&, const Bildschirmzugang&);
    Farbquelle* (*oeffnen)(Bildschirmzugang&, QObject*);
    Geste geste;
};

// In the order they are tried. The X screen serves where it shows the whole
// desktop (not under XWayland, where it shows only X clients) and where the
// screen is a test's or Qt's own; a compositor that lets clients copy its
// outputs serves natively and to an X client alike; the portal everywhere.
const Quellenzeile Quellen[] = {
    {[](const Desktopsitzung& s, const Bildschirmzugang& z) {
         return z.Eigener() || s.XBildschirmZeigtAlles() || s.fenster == Fenstersystem::Anderes;
     },
     FensterquelleOeffnen, Geste::Ziehen},
    {[](const Desktopsitzung& s, const Bildschirmzugang&) { return s.WaylandLiveMoeglich(); },
     [](Bildschirmzugang&, QObject* b) { return WaylandquelleOeffnen(b); }, Geste::ZeigenUndKlicken},
    {[](const Desktopsitzung&, const Bildschirmzugang&) { return true; },
     [](Bildschirmzugang&, QObject* b) { return PortalquelleOeffnen(b); }, Geste::Desktop},
};

} // namespace

Geste GesteHier(const Desktopsitzung& sitzung, const Bildschirmzugang& schirm)
{
    for (const Quellenzeile& zeile : Quellen)
        if (zeile.passt(sitzung, schirm))
            return zeile.geste;
    return Geste::Desktop;
}

Farbquelle* FarbquelleWaehlen(const Desktopsitzung& sitzung, Bildschirmzugang& schirm, QObject* besitzer)
{
    for (const Quellenzeile& zeile : Quellen)
        if (zeile.passt(sitzung, schirm))
            if (Farbquelle* quelle = zeile.oeffnen(schirm, besitzer))
                return quelle;
    return nullptr;
}
