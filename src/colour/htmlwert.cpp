// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/farbe.h"

TColor HTMLWertumwandlung(const QString& text, TColor aktuelleFarbe)
{
    QString wert = text;
    if (!wert.startsWith(u'#'))
        wert.prepend(u'#');
    // A second '#' means the text is no code at all; the current colour's
    // own notation stands in, which normally has the wrong length.
    if (wert.indexOf(u'#', 1) >= 0)
        wert = TColorWertBilden(aktuelleFarbe);
    wert.replace(u'#', u'$');

    // Anything but a complete code is still being typed: keep the colour.
    if (wert.size() != 7)
        return aktuelleFarbe;

    try {
        const std::int32_t blau = ZahlLesen(u'$' + wert.mid(5, 2));
        const std::int32_t gruen = ZahlLesen(u'$' + wert.mid(3, 2));
        const std::int32_t rot = ZahlLesen(wert.left(3));
        return FarbeBilden(rot, gruen, blau);
    } catch (const EConvertError&) {
        return clBlack;
    }
}
