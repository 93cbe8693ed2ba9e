// SPDX-License-Identifier: GPL-3.0-or-later
#include "picker/farbquelle.h"

#include "desktop/sitzung.h"
#include "picker/bildschirm.h"

namespace {

struct Quellenzeile {
    bool (*passt)(const Desktopsitzung&);
    Farbquelle* (*oeffnen)(QObject*);
    Geste geste;
};

// In the order they are tried. The X screen serves where it shows the whole
// desktop (not under XWayland, where it shows only X clients) and where the
// screen is a test's or Qt's own; a compositor that lets clients copy its
// outputs serves natively and to an X client alike; the portal everywhere.
const Quellenzeile Quellen[] = {
    {[](const Desktopsitzung& s) { return BildschirmGesetzt() || s.XBildschirmZeigtAlles()
                                   || s.fenster == Fenstersystem::Anderes; },
     FensterquelleOeffnen, Geste::Ziehen},
    {[](const Desktopsitzung& s) { return s.WaylandLiveMoeglich(); }, WaylandquelleOeffnen, Geste::ZeigenUndKlicken},
    {[](const Desktopsitzung&) { return true; }, PortalquelleOeffnen, Geste::Desktop},
};

} // namespace

Geste GesteHier(const Desktopsitzung& sitzung)
{
    for (const Quellenzeile& zeile : Quellen)
        if (zeile.passt(sitzung))
            return zeile.geste;
    return Geste::Desktop;
}

Farbquelle* FarbquelleWaehlen(const Desktopsitzung& sitzung, QObject* besitzer)
{
    for (const Quellenzeile& zeile : Quellen)
        if (zeile.passt(sitzung))
            if (Farbquelle* quelle = zeile.oeffnen(besitzer))
                return quelle;
    return nullptr;
}
