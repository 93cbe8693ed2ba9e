// SPDX-License-Identifier: GPL-3.0-or-later
#include "ort/programmort.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef TINTARO_HALTER_RELATIV
#error "TINTARO_HALTER_RELATIV must name the keeper's folder relative to the bin folder"
#endif

Programmort ProgrammortBestimmen(const QString& programmOrdner, const Ausfuehrbar& ausfuehrbar)
{
    const QString name = QStringLiteral("/tintaro-ablage");
    const QString installiert =
        QDir::cleanPath(programmOrdner + QStringLiteral("/" TINTARO_HALTER_RELATIV) + name);
    if (ausfuehrbar(installiert))
        return {installiert, true};
    return {QDir::cleanPath(programmOrdner + name), false};
}

Programmort DieserProgrammort()
{
    return ProgrammortBestimmen(QCoreApplication::applicationDirPath(), [](const QString& pfad) {
        const QFileInfo info(pfad);
        return info.isFile() && info.isExecutable();
    });
}
