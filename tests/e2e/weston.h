// SPDX-License-Identifier: GPL-3.0-or-later
// A Wayland desktop for end-to-end tests: weston with its X11 backend in a
// window on the test's Xvfb (headless weston has no seat, so no input and no
// clipboard), its output as large as the X screen at its top left, so that
// xdotool drives it and the X root shows what it draws. Optionally with
// XWayland, for X clients in a Wayland session.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

class Weston {
public:
    // `anzeige` is the Xvfb display, `laufzeit` the XDG_RUNTIME_DIR where the
    // socket is made.
    Weston(const QString& anzeige, const QString& laufzeit, QSize groesse, bool xwayland);
    ~Weston();

    bool Laeuft() const { return !sockel_.isEmpty(); }
    QString Sockel() const { return sockel_; }     // WAYLAND_DISPLAY
    QString XAnzeige() const { return xwayland_; } // XWayland's ":N", or empty
    QString Fenster() const { return fenster_; }   // weston's own window on Xvfb
    QString Protokoll();                           // what weston wrote

private:
    QProcess weston_;
    QString sockel_;
    QString xwayland_;
    QString fenster_;
    QByteArray protokoll_;
};
