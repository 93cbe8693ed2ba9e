// A private session bus with the AT-SPI accessibility bus behind it, as a
// desktop session has them, for tests that read the program's accessible
// tree. Nothing is started on demand on the session bus; the accessibility
// bus starts its registry as the desktop would.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class ZugangsBus {
public:
    // The AT-SPI bus launcher also notes its address on the X display.
    explicit ZugangsBus(const QString& anzeige);
    ~ZugangsBus();

    bool Bereit() const { return bereit_; }
    const QString& Adresse() const { return adresse_; }
    // For the program and the reader: the bus, and Qt's bridge switched on.
    QStringList Umgebung() const;

private:
    bool SitzungsbusStarten();
    bool LauncherStarten(const QString& anzeige);

    QTemporaryDir dir_;
    QProcess bus_;
    QProcess launcher_;
    QString adresse_;
    bool bereit_ = false;
};
