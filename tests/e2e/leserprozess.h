// SPDX-License-Identifier: GPL-3.0-or-later
// The screen reader's stand-in (zugangsbaum.py) as a process beside the
// program: one command a line in, one JSON answer a line out.
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QProcess>
#include <QStringList>

class Leserprozess {
public:
    ~Leserprozess();
    // Starts it with the environment entries ("NAME=value") on the display;
    // true once it is listening.
    bool Starten(const QStringList& umgebung, const QString& anzeige);
    // The command's answer; null when none came within ms.
    QJsonValue Befehl(const QByteArray& befehl, int ms = 15000);

private:
    QJsonValue Antwort(int ms);

    QProcess prozess_;
};
