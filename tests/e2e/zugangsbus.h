// SPDX-License-Identifier: GPL-3.0-or-later
// A private session bus with the AT-SPI accessibility bus behind it, as a
// desktop session has them, for tests that read the program's accessible
// tree. Nothing is started on demand on the session bus; the accessibility
// bus starts its registry as the desktop would.
#pragma once

#include "privatbus.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class ZugangsBus {
public:
    // The AT-SPI bus launcher also notes its address on the X display.
    explicit ZugangsBus(const QString& anzeige);
    ~ZugangsBus();

    bool Bereit() const { return bereit_; }
    QString Adresse() const { return bus_ ? bus_->Adresse() : QString(); }
    // For the program and the reader: the bus, and Qt's bridge switched on.
    QStringList Umgebung() const;

private:
    bool LauncherStarten(const QString& anzeige);

    QTemporaryDir dir_;
    std::unique_ptr<PrivaterBus> bus_;
    QProcess launcher_;
    bool bereit_ = false;
};
