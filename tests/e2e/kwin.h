// SPDX-License-Identifier: GPL-3.0-or-later
// KDE's KWin on a virtual output, without any X server of the test's (with
// its own XWayland when asked), on a session bus of its own. KWin grants its
// fake input device and its screenshot interface (org.kde.KWin.ScreenShot2)
// only to a program whose installed launcher names them: the launchers of
// the input driver and of this test program are written into a data folder
// of KWin's before it starts, and one for the program under test when the
// test asks for it. /usr/bin/kwin_wayland carries a file capability that a
// container cannot grant, so it is run through the dynamic loader, which
// ignores it.
#pragma once

#include "kompositor.h"

#include <QDBusConnection>

class PrivaterBus;

class Kwin : public Kompositor {
public:
    // `laufzeit` is the XDG_RUNTIME_DIR where the socket is made. With
    // `bildschirmRecht` the launcher of `programm` (the path the program
    // runs from) carries the key to the screenshots.
    Kwin(const QString& laufzeit, QSize logisch, int skala, bool xwayland, const QString& programm,
         bool bildschirmRecht);
    ~Kwin() override;

    QStringList Umgebung() const override;
    QImage Bildschirm() override;
    QImage Ausschnitt(const QRect& bereich) override;
    void Zeigen(QPoint punkt) override;
    void Maustaste(int taste, bool gedrueckt) override;
    void Klicken(int taste) override;
    void Tasten(const QString& tasten) override;
    void Schreiben(const QString& text) override;
    // Paints the desktop's background anew in another colour.
    bool HintergrundFarbe(QRgb farbe);

private:
    // One command to the input driver; false when it did not answer "ok".
    bool Eingabe(const QByteArray& befehl);
    void Taste(int code, bool unten);
    // A screenshot through ScreenShot2 (method and arguments before the
    // options), in device pixels.
    QImage Aufnahme(const QString& methode, const QVariantList& argumente);

    std::unique_ptr<PrivaterBus> bus_;
    QDBusConnection dbus_{QString()};
    QProcess eingabe_;
};
