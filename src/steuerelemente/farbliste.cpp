// SPDX-License-Identifier: GPL-3.0-or-later
#include "steuerelemente/farbliste.h"

#include "steuerelemente/fehlerbehandlung.h"

#include <QHash>

namespace {

// German display names of the system colours; the others are made from the
// identifier.
const QHash<QString, QString>& DeutscheNamen()
{
    // Built once, at the first call. A key must match the identifier in Bezeichner letter for
    // letter; one that does not is simply never found, and its colour gets the name made by
    // NameAusBezeichner.
    static const QHash<QString, QString> namen{
        {QStringLiteral("clActiveBorder"), QStringLiteral("Aktiver Rahmen")},
        {QStringLiteral("clActiveCaption"), QStringLiteral("Aktive Titelleiste")},
        {QStringLiteral("clAppWorkSpace"), QStringLiteral("Anwendungsarbeitsbereich")},
        {QStringLiteral("clBackground"), QStringLiteral("Hintergrund")},
        {QStringLiteral("clBtnFace"), QStringLiteral("Schalterfläche")},
        {QStringLiteral("clBtnHighlight"), QStringLiteral("Schalterhervorhebung")},
        {QStringLiteral("clBtnShadow"), QStringLiteral("Schalterschatten")},
        {QStringLiteral("clBtnText"), QStringLiteral("Schaltertext")},
        {QStringLiteral("clCaptionText"), QStringLiteral("Titeltext")},
        {QStringLiteral("clGrayText"), QStringLiteral("Grauer Text")},
        {QStringLiteral("clHighlight"), QStringLiteral("Hervorgehobener Hintergrund")},
        {QStringLiteral("clHighlightText"), QStringLiteral("Hervorgehobener Text")},
        {QStringLiteral("clInactiveBorder"), QStringLiteral("Inaktiver Rahmen")},
        {QStringLiteral("clInactiveCaption"), QStringLiteral("Inaktiver Titel")},
        {QStringLiteral("clInactiveCaptionText"), QStringLiteral("Inaktiver Titeltext")},
        {QStringLiteral("clInfoBk"), QStringLiteral("Info-Hintergrund")},
        {QStringLiteral("clInfoText"), QStringLiteral("Info-Text")},
        {QStringLiteral("clMenu"), QStringLiteral("Menühintergrund")},
        {QStringLiteral("clMenuText"), QStringLiteral("Menütext")},
        {QStringLiteral("clNone"), QStringLiteral("Ohne")},
        {QStringLiteral("clScrollBar"), QStringLiteral("Bildlaufleiste")},
        {QStringLiteral("cl3DDkShadow"), QStringLiteral("3D Dunkler Schatten")},
        {QStringLiteral("cl3DLight"), QStringLiteral("3D Hell")},
        {QStringLiteral("clWindow"), QStringLiteral("Fensterhintergrund")},
        {QStringLiteral("clWindowFrame"), QStringLiteral("Fensterrahmen")},
        {QStringLiteral("clWindowText"), QStringLiteral("Fenstertext")},
    };
    return namen;
}

// "clGradientActiveCaption" gives "Gradient Active Caption".
QString NameAusBezeichner(const QString& bezeichner)
{
    // Drops the two-character prefix unchecked, so the identifier must begin with "cl".
    const QString rest = bezeichner.mid(2);
    QString name;
    for (int i = 0; i < rest.size(); ++i) {
        const QChar z = rest.at(i);
        // The test on i keeps a blank from leading the name. Every later capital gets one, even
        // beside another: "cl3DLight" would give "3 D Light", so such identifiers need an entry in
        // DeutscheNamen.
        if (i > 0 && z >= u'A' && z <= u'Z')
            name += u' ';
        name += z;
    }
    return name;
}

} // namespace

// Filled at the first call and kept until the program ends, so callers may hold the reference. The
// entries keep the row order of Bezeichner.
const QVector<FarblistenEintrag>& FarblistenEintraege()
{
    static const QVector<FarblistenEintrag> eintraege = [] {
        QVector<FarblistenEintrag> liste;
        // Rows 0 to 19 stay out of the list, so inserting or moving rows around index 20 in
        // Bezeichner changes what it shows.
        for (int zeile = 20; zeile < BezeichnerAnzahl; ++zeile) {
            const auto& b = Bezeichner[zeile];
            // Compares the value, not the name: any row with the value of clDefault is left out.
            // After such a row an entry's index is no longer its row less 20.
            if (b.wert == clDefault)
                continue;
            const QString bezeichner = QString::fromLatin1(b.name);
            // The fallback name is worked out for each row, even where the table has a German one;
            // that cost falls only on the first call.
            liste.push_back({DeutscheNamen().value(bezeichner, NameAusBezeichner(bezeichner)), b.wert});
        }
        return liste;
    }();
    return eintraege;
}
