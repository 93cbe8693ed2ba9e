// SPDX-License-Identifier: GPL-3.0-or-later
#include "privatbus.h"

#include <QDeadlineTimer>
#include <QFile>

namespace {

// Runs a dbus-daemon whose configuration and socket lie in the given folder. The constructor fills
// the folder into %1, starts the daemon and waits for the address it prints; without an address,
// Laeuft() is false.
const char* BusKonfiguration =
    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
    "<busconfig>\n"
    "  <type>session</type>\n"
    "  <listen>unix:dir=%1</listen>\n"
    "  <auth>EXTERNAL</auth>\n"
    "  <policy context=\"default\">\n"
    "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
    "    <allow eavesdrop=\"true\"/>\n"
    "    <allow own=\"*\"/>\n"
    "  </policy>\n"
    "</busconfig>\n";

} // namespace

PrivaterBus::PrivaterBus(const QString& ordner)
{
    QFile konfiguration(ordner + QStringLiteral("/bus.conf"));
    if (!konfiguration.open(QIODevice::WriteOnly))
        return;
    konfiguration.write(QString::fromLatin1(BusKonfiguration).arg(ordner).toUtf8());
    // Closing flushes the file, so the daemon started next finds it complete.
    konfiguration.close();
    // With --nofork the daemon stays this object's child, and the destructor's terminate reaches
    // it.
    bus_.start(QStringLiteral("dbus-daemon"),
               {QStringLiteral("--config-file=") + konfiguration.fileName(), QStringLiteral("--nofork"),
                QStringLiteral("--print-address")});
    if (!bus_.waitForStarted(5000))
        return;
    const QDeadlineTimer frist(5000);
    // On a timeout readLine gives nothing and adresse_ stays empty.
    while (!bus_.canReadLine() && !frist.hasExpired())
        bus_.waitForReadyRead(100);
    adresse_ = QString::fromLatin1(bus_.readLine().trimmed());
}

PrivaterBus::~PrivaterBus()
{
    bus_.terminate();
    bus_.waitForFinished(3000);
}
