// SPDX-License-Identifier: GPL-3.0-or-later
// A session bus of the test's own (dbus-daemon with no service files, so
// nothing is started on demand), for stand-ins of desktop services.
#pragma once

#include <QProcess>
#include <QString>

class PrivaterBus {
public:
    explicit PrivaterBus(const QString& ordner);
    ~PrivaterBus();
    bool Laeuft() const { return !adresse_.isEmpty(); }
    QString Adresse() const { return adresse_; }
    QString Umgebung() const { return QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + adresse_; }

private:
    QProcess bus_;
    QString adresse_;
};
