// SPDX-License-Identifier: GPL-3.0-or-later
// sway headless, without any X server, on one output of the given size and
// scale. sway refuses to run as root: then it and the desktop's programs run
// as a throw-away system user, to whom the session's folder is handed.
// Its seat has no input devices: a virtual pointer of our own gives it one,
// which swaymsg then moves and clicks; wtype types and grim takes the
// screenshots.
#pragma once

#include "kompositor.h"

class Sway : public Kompositor {
public:
    // `laufzeit` is the XDG_RUNTIME_DIR where the socket is made.
    Sway(const QString& laufzeit, QSize logisch, int skala, bool xwayland);
    ~Sway() override;

    QStringList Umgebung() const override;
    std::optional<Konto> Benutzer() const override { return konto_; }
    QImage Bildschirm() override;
    void Zeigen(QPoint punkt) override;
    void Maustaste(int taste, bool gedrueckt) override;
    void Klicken(int taste) override;
    void Tasten(const QString& tasten) override;
    void Schreiben(const QString& text) override;

private:
    void Swaymsg(const QStringList& befehl);

    std::optional<Konto> konto_;
    QString ipc_; // SWAYSOCK
    QProcessEnvironment desktop_;
    QProcess zeiger_;
};
