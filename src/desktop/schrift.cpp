// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/schrift.h"

#include <QApplication>
#include <QFontDatabase>
#include <QScreen>

namespace {

bool& MsSansSerifGeladen()
{
    static bool geladen = false;
    return geladen;
}

} // namespace

QFont FensterSchrift(int pixelGroesse, qreal pixelVerhaeltnis)
{
    const bool bitmap = MsSansSerifGeladen() && qFuzzyCompare(pixelVerhaeltnis, 1.0);
    QFont schrift(bitmap ? QStringLiteral("MS Sans Serif") : QStringLiteral("Liberation Sans"));
    schrift.setPixelSize(pixelGroesse);
    schrift.setStyleHint(QFont::SansSerif);
    if (!bitmap) {
        // Liberation Sans runs about 6 % wider than the bitmap font. Unhinted
        // advances keep the designed widths at every scale, so the captions
        // measure the same at 125 % as at 200 %.
        schrift.setStretch(94);
        schrift.setHintingPreference(QFont::PreferVerticalHinting);
    }
    // Any letter spacing other than exactly 100 % turns ligatures off; the
    // MS Sans Serif recreation would otherwise draw "TM" in "HTML" as a
    // trademark sign. 100.01 % changes no advance at these sizes.
    schrift.setLetterSpacing(QFont::PercentageSpacing, 100.01);
    return schrift;
}

void FensterSchriftWaehlen(qreal pixelVerhaeltnis)
{
    const QFont schrift = FensterSchrift(11, pixelVerhaeltnis);
    if (!(QApplication::font() == schrift))
        QApplication::setFont(schrift);
}

void FensterSchriftEinrichten()
{
    static bool eingerichtet = false;
    if (!eingerichtet) {
        eingerichtet = true;
        MsSansSerifGeladen() =
            QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf")) >= 0;
    }
    // Chosen before the window exists, so that its controls are made with the
    // right font rather than changed afterwards.
    FensterSchriftWaehlen(QGuiApplication::primaryScreen()->devicePixelRatio());
}
