// SPDX-License-Identifier: GPL-3.0-or-later
#include "zugangsbus.h"

#include <QDeadlineTimer>
#include <QThread>

namespace {

void Beenden(QProcess& prozess)
{
    if (prozess.state() == QProcess::NotRunning)
        return;
    prozess.terminate();
    if (!prozess.waitForFinished(3000))
        prozess.kill();
    prozess.waitForFinished(1000);
}

} // namespace

ZugangsBus::ZugangsBus(const QString& anzeige, Launcher wann) : anzeige_(anzeige)
{
    if (!dir_.isValid())
        return;
    bus_ = std::make_unique<PrivaterBus>(dir_.path());
    bereit_ = bus_->Laeuft() && (wann == Launcher::Spaeter || LauncherStarten());
}

ZugangsBus::~ZugangsBus()
{
    // The launcher ends the accessibility bus and with it the registry.
    Beenden(launcher_);
}

QStringList ZugangsBus::Umgebung() const
{
    return {QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + Adresse(), QStringLiteral("QT_ACCESSIBILITY=1"),
            QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1")};
}

bool ZugangsBus::LauncherStarten()
{
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), Adresse());
    umgebung.insert(QStringLiteral("DISPLAY"), anzeige_);
    // The launcher keeps the accessibility switch (IsEnabled), which Orca
    // turns on, in GSettings: a session's dconf holds it, here memory does.
    umgebung.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    umgebung.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
    umgebung.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    launcher_.setProcessEnvironment(umgebung);
    launcher_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    launcher_.start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"), {QStringLiteral("--launch-immediately")});
    if (!launcher_.waitForStarted(5000))
        return false;
    // Ready once it answers for the accessibility bus's address.
    const QDeadlineTimer frist(10000);
    while (!frist.hasExpired()) {
        QProcess frage;
        frage.setProcessEnvironment(umgebung);
        frage.start(QStringLiteral("dbus-send"),
                    {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                     QStringLiteral("--dest=org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                     QStringLiteral("org.a11y.Bus.GetAddress")});
        frage.waitForFinished(3000);
        if (frage.exitStatus() == QProcess::NormalExit && frage.exitCode() == 0
            && frage.readAllStandardOutput().contains("unix:"))
            return true;
        QThread::msleep(50);
    }
    return false;
}
