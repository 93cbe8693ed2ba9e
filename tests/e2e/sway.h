// SPDX-License-Identifier: GPL-3.0-or-later
// sway headless, without any X server, on one output or several side by
// side, each of its own size, scale and background. sway refuses to run as
// root: then it and the desktop's programs run as a throw-away system user,
// to whom the session's folder is handed.
// Its seat has no input devices: a virtual pointer of our own gives it one,
// which swaymsg then moves and clicks, and, where asked for, a keyboard
// with the standard keymap; wtype types text and grim takes the
// screenshots.
#pragma once

#include "kompositor.h"

#include <QColor>
#include <QVector>

// One output: its place in the layout in logical pixels, its mode in
// device pixels, its scale; a plain colour behind everything, or an image
// of the mode's size, shown pixel for pixel.
struct SwayAusgabe {
    QPoint ort;
    QSize modus;
    int skala = 1;
    QColor farbe = QColor(0x3a, 0x6e, 0xa5);
    QImage bild;
};

class Sway : public Kompositor {
public:
    // `laufzeit` is the XDG_RUNTIME_DIR where the socket is made.
    Sway(const QString& laufzeit, QSize logisch, int skala, bool xwayland);
    // The outputs are HEADLESS-1, HEADLESS-2, … in this order.
    Sway(const QString& laufzeit, const QVector<SwayAusgabe>& ausgaben, bool xwayland, bool tastatur);
    ~Sway() override;

    QStringList Umgebung() const override;
    std::optional<Konto> Benutzer() const override { return konto_; }
    QImage Bildschirm() override;
    void Zeigen(QPoint punkt) override;
    int Ausgaben() const override { return int(ausgaben_.size()); }
    QImage AusgabeBild(int ausgabe) override;
    // To the middle of a device pixel of the output, also at scale 2.
    void ZeigenAuf(int ausgabe, QPoint punkt) override;
    void Maustaste(int taste, bool gedrueckt) override;
    void Klicken(int taste) override;
    // By the keyboard where there is one and it knows the keys, else wtype.
    void Tasten(const QString& tasten) override;
    void Schreiben(const QString& text) override;

    const SwayAusgabe& AusgabeNr(int ausgabe) const { return ausgaben_[ausgabe]; }
    // The pointer moved by whole logical pixels from where it is.
    void ZeigerSchieben(QPoint logisch);
    // The output where the next window opens (sway 1.10 focuses the last
    // one it made at its start).
    void AusgabeFokussieren(int ausgabe);
    bool HatTastatur() const { return tastatur_; }

private:
    void Starten(const QString& laufzeit, bool xwayland);
    void Swaymsg(const QStringList& befehl);
    bool GeraetTippen(const QString& tasten);

    std::optional<Konto> konto_;
    QVector<SwayAusgabe> ausgaben_;
    bool tastatur_ = false;
    QString ipc_; // SWAYSOCK
    QProcessEnvironment desktop_;
    QProcess zeiger_;
};
