// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/schrift.h"

#include <QApplication>
#include <QFontDatabase>
#include <QScreen>

namespace {

// Each file is read at its first use only: a screen at 100 % never needs
// Tahoma, a scaled one never the bitmap font.
bool MsSansSerifGeladen()
{
    static const bool geladen =
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf")) >= 0;
    return geladen;
}

bool TahomaGeladen()
{
    static const bool geladen =
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")) >= 0;
    return geladen;
}

QFont SkalierbareSchrift(int pixelGroesse)
{
    if (TahomaGeladen()) {
        // The bitmap font draws every size up to 11 px with its 13 px strike,
        // whose capitals stand 9 px high; Tahoma's do at 12 px. Its advances
        // there run 10 % wider than the bitmap font's: they are cut by the
        // letter spacing, since a narrowed face would lay out a taller line
        // and put every caption a pixel higher than at 100 %.
        QFont schrift(QStringLiteral("Tahoma"));
        schrift.setPixelSize(pixelGroesse <= 11 ? 12 : qRound(pixelGroesse * 12 / 11.0));
        schrift.setLetterSpacing(QFont::PercentageSpacing, 89);
        return schrift;
    }
    // Liberation Sans runs about 6 % wider than the bitmap font.
    QFont schrift(QStringLiteral("Liberation Sans"));
    schrift.setPixelSize(pixelGroesse);
    schrift.setStretch(94);
    // Any letter spacing other than exactly 100 % turns ligatures off.
    schrift.setLetterSpacing(QFont::PercentageSpacing, 100.01);
    return schrift;
}

} // namespace

QFont FensterSchrift(int pixelGroesse, qreal pixelVerhaeltnis)
{
    QFont schrift;
    if (qFuzzyCompare(pixelVerhaeltnis, 1.0) && MsSansSerifGeladen()) {
        schrift = QFont(QStringLiteral("MS Sans Serif"));
        schrift.setPixelSize(pixelGroesse);
        // Any letter spacing other than exactly 100 % turns ligatures off;
        // the recreation would otherwise draw "TM" in "HTML" as a trademark
        // sign. 100.01 % changes no advance at this size.
        schrift.setLetterSpacing(QFont::PercentageSpacing, 100.01);
    } else {
        schrift = SkalierbareSchrift(pixelGroesse);
        // Unhinted advances keep the designed widths at every scale, so the
        // captions measure the same at 125 % as at 200 %. On a scaled screen
        // Qt draws the glyphs unhinted in any case (the same pixels with
        // vertical hinting at 125 to 200 %), and hinting would only send
        // every glyph's metrics through FreeType's auto-hinter at start; at
        // 100 % (without the bitmap font) it keeps the stems sharp.
        schrift.setHintingPreference(qFuzzyCompare(pixelVerhaeltnis, 1.0) ? QFont::PreferVerticalHinting
                                                                          : QFont::PreferNoHinting);
    }
    schrift.setStyleHint(QFont::SansSerif);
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
    // Chosen before the window exists, so that its controls are made with the
    // right font rather than changed afterwards.
    FensterSchriftWaehlen(QGuiApplication::primaryScreen()->devicePixelRatio());
}
