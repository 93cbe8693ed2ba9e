// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dienste.h"

#include "desktop/sitzung.h"
#include "desktop/systemfarben.h"
#include "palette/palettendatei.h"

Dienste DesktopDienste()
{
    Dienste d;
    d.palettenOrte = PalettenDateiOrte;
    d.meldungsanzeige = MeldungsboxZeigen;
    d.systemfarben = DesktopSystemfarbe;
    d.sitzung = DieseSitzung();
    return d;
}
