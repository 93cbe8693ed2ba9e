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
    const QString modul = QStringLiteral("/tintaro-wayland.so");
    const QString libexec = QDir::cleanPath(programmOrdner + QStringLiteral("/" TINTARO_HALTER_RELATIV));
    if (ausfuehrbar(libexec + name))
        return {libexec + name, true, libexec + modul};
    return {QDir::cleanPath(programmOrdner + name), false, QDir::cleanPath(programmOrdner + modul)};
}

Programmort DieserProgrammort()
{
    return ProgrammortBestimmen(QCoreApplication::applicationDirPath(), [](const QString& pfad) {
        const QFileInfo info(pfad);
        return info.isFile() && info.isExecutable();
    });
}
