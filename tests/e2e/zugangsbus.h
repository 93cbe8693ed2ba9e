// SPDX-License-Identifier: GPL-3.0-or-later
// A private session bus with the AT-SPI accessibility bus behind it, as a
// desktop session has them, for tests that read the program's accessible
// tree. Nothing is started on demand on the session bus; the accessibility
// bus starts its registry as the desktop would. The accessibility bus may
// also come later, as at a login where a program starts before it.
#pragma once

#include "privatbus.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class ZugangsBus {
public:
    // The AT-SPI bus launcher also notes its address on the X display.
    enum class Launcher { Sofort, Spaeter };
    explicit ZugangsBus(const QString& anzeige, Launcher wann = Launcher::Sofort);
    ~ZugangsBus();
    // Starts the accessibility bus of a ZugangsBus made with Spaeter.
    bool LauncherStarten();

    bool Bereit() const { return bereit_; }
    QString Adresse() const { return bus_ ? bus_->Adresse() : QString(); }
    // For the program and the reader: the bus, and Qt's bridge switched on.
    QStringList Umgebung() const;

private:
    QString anzeige_;
    QTemporaryDir dir_;
    std::unique_ptr<PrivaterBus> bus_;
    QProcess launcher_;
    bool bereit_ = false;
};
