#include "zugangsbus.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace {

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

ZugangsBus::ZugangsBus(const QString& anzeige)
{
    bereit_ = dir_.isValid() && SitzungsbusStarten() && LauncherStarten(anzeige);
}

ZugangsBus::~ZugangsBus()
{
    // The launcher ends the accessibility bus and with it the registry.
    Beenden(launcher_);
    Beenden(bus_);
}

QStringList ZugangsBus::Umgebung() const
{
    return {QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + adresse_, QStringLiteral("QT_ACCESSIBILITY=1"),
            QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1")};
}

bool ZugangsBus::SitzungsbusStarten()
{
    QFile konfiguration(dir_.filePath(QStringLiteral("bus.conf")));
    if (!konfiguration.open(QIODevice::WriteOnly))
        return false;
    konfiguration.write(QString::fromLatin1(BusKonfiguration).arg(dir_.path()).toUtf8());
    konfiguration.close();
    bus_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + konfiguration.fileName(),
                                               QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    if (!bus_.waitForStarted(5000) || !bus_.waitForReadyRead(5000))
        return false;
    adresse_ = QString::fromLatin1(bus_.readLine().trimmed());
    return !adresse_.isEmpty();
}

bool ZugangsBus::LauncherStarten(const QString& anzeige)
{
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), adresse_);
    umgebung.insert(QStringLiteral("DISPLAY"), anzeige);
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
                    {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=org.a11y.Bus"),
                     QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus.GetAddress")});
        frage.waitForFinished(3000);
        if (frage.exitStatus() == QProcess::NormalExit && frage.exitCode() == 0
            && frage.readAllStandardOutput().contains("unix:"))
            return true;
        QThread::msleep(50);
    }
    return false;
}
