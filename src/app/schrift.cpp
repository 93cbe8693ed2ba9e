#include "app/schrift.h"

#include <QApplication>
#include <QFontDatabase>

namespace {

bool& MsSansSerifGeladen()
{
    static bool geladen = false;
    return geladen;
}

} // namespace

QFont FensterSchrift(int pixelGroesse)
{
    QFont schrift(MsSansSerifGeladen() ? QStringLiteral("MS Sans Serif") : QStringLiteral("DejaVu Sans"));
    schrift.setPixelSize(pixelGroesse);
    schrift.setStyleHint(QFont::SansSerif);
    // Any letter spacing other than exactly 100 % turns ligatures off; the
    // MS Sans Serif recreation would otherwise draw "TM" in "HTML" as a
    // trademark sign. 100.01 % changes no advance at these sizes.
    schrift.setLetterSpacing(QFont::PercentageSpacing, 100.01);
    return schrift;
}

void FensterSchriftEinrichten()
{
    static bool eingerichtet = false;
    if (!eingerichtet) {
        eingerichtet = true;
        MsSansSerifGeladen() =
            QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf")) >= 0;
    }
    QApplication::setFont(FensterSchrift());
}
