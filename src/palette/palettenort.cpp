// SPDX-License-Identifier: GPL-3.0-or-later
#include "palette/palettenort.h"

#include "ort/programmort.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace {

bool Absolut(const QString& pfad)
{
    return pfad.startsWith(u'/');
}

QString Datei(const QString& ordner, const char* name)
{
    return QDir::cleanPath(ordner + u'/' + QLatin1String(name));
}

QString HeimAusBenutzerdaten()
{
    long groesse = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> puffer(static_cast<std::size_t>(groesse > 0 ? groesse : 16384));
    passwd eintrag{};
    passwd* gefunden = nullptr;
    if (::getpwuid_r(::geteuid(), &eintrag, puffer.data(), puffer.size(), &gefunden) != 0 || !gefunden)
        return {};
    return QFile::decodeName(gefunden->pw_dir);
}

} // namespace

PalettenOrte PalettenOrteBestimmen(const Ortsangaben& angaben, const Vorhanden& vorhanden)
{
    const QString daneben = Datei(angaben.programmOrdner, "tintaro.ini");
    if (!angaben.installiert)
        return {daneben, daneben, false};

    QString basis;
    if (Absolut(angaben.configHome))
        basis = angaben.configHome;
    else if (Absolut(angaben.heim))
        basis = angaben.heim + QStringLiteral("/.config");
    const QString eigene = basis.isEmpty() ? daneben : Datei(basis, "tintaro/tintaro.ini");
    PalettenOrte orte{eigene, eigene, !basis.isEmpty()};
    if (vorhanden(eigene))
        return orte;

    QStringList vorgaben{daneben};
    const QString ordner = angaben.configDirs.isEmpty() ? QStringLiteral("/etc/xdg") : angaben.configDirs;
    for (const QString& eintrag : ordner.split(u':')) {
        if (Absolut(eintrag))
            vorgaben << Datei(eintrag, "tintaro/tintaro.ini");
    }
    for (const QString& vorgabe : vorgaben) {
        if (vorhanden(vorgabe)) {
            orte.lesen = vorgabe;
            break;
        }
    }
    return orte;
}

Ortsangaben DieseOrtsangaben()
{
    Ortsangaben angaben;
    angaben.programmOrdner = QCoreApplication::applicationDirPath();
    angaben.installiert = DieserProgrammort().installiert;
    angaben.configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    angaben.heim = qEnvironmentVariable("HOME");
    if (angaben.heim.isEmpty())
        angaben.heim = HeimAusBenutzerdaten();
    angaben.configDirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    return angaben;
}
