// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/sprache.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void QtTexteAufDeutsch()
{
    static QTranslator uebersetzung;
    // Without the translations package Qt's texts simply stay English.
    if (uebersetzung.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&uebersetzung);
}
