// SPDX-License-Identifier: GPL-3.0-or-later
// A Wayland desktop for end-to-end tests, one class per compositor that
// runs here: weston and mutter nested in the test's Xvfb (input through
// xdotool, screenshots of the X root), sway headless (swaymsg, wtype,
// grim), KWin on a virtual output (its fake input, its screenshots). Each runs in the session's own runtime folder with its own
// sockets and X displays, so tests may run side by side. Points are device
// pixels of the compositor's one output, as its screenshots are.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class XVerbindung;

enum class Kompositorart { Weston, Mutter, Sway, Kwin };

// A user account by number.
struct Konto {
    unsigned uid = 0;
    unsigned gid = 0;
};

class Kompositor {
public:
    virtual ~Kompositor();

    bool Laeuft() const { return !sockel_.isEmpty(); }
    QString Sockel() const { return sockel_; }     // WAYLAND_DISPLAY
    QString XAnzeige() const { return xanzeige_; } // XWayland's ":N", or empty
    int Skala() const { return skala_; }
    QSize Ausgabe() const { return logisch_ * skala_; } // in device pixels

    // What the desktop's programs see besides WAYLAND_DISPLAY and DISPLAY.
    virtual QStringList Umgebung() const { return {}; }
    // The user the desktop and its programs run as, when not the test's own.
    virtual std::optional<Konto> Benutzer() const { return std::nullopt; }
    // The front of a command line that runs a program as that user.
    QStringList AlsBenutzer() const;
    // Hands a folder and what is in it to that user.
    void Uebergeben(const QString& ordner) const;

    virtual QImage Bildschirm() = 0;
    // A part of the output; null when it is not on the output.
    virtual QImage Ausschnitt(const QRect& bereich);
    virtual void Zeigen(QPoint punkt) = 0;
    // A compositor with several outputs: the first is the one above, where
    // the program's window opens; each has its own device pixels.
    virtual int Ausgaben() const { return 1; }
    virtual QImage AusgabeBild(int ausgabe) { return ausgabe == 0 ? Bildschirm() : QImage(); }
    virtual void ZeigenAuf(int ausgabe, QPoint punkt)
    {
        if (ausgabe == 0)
            Zeigen(punkt);
    }
    virtual void Maustaste(int taste, bool gedrueckt) = 0;
    virtual void Klicken(int taste) = 0;
    virtual void Tasten(const QString& tasten) = 0; // xdotool's key syntax, e.g. "ctrl+a"
    virtual void Schreiben(const QString& text) = 0;
    // Gives the desktop the keyboard where it is a window of the Xvfb.
    virtual void Fokussieren() {}
    // Makes the compositor's pointer and the one the test moves agree.
    virtual void ZeigerAbgleichen() {}

    QString Protokoll();

protected:
    Kompositor(QSize logisch, int skala) : logisch_(logisch), skala_(skala) {}
    // Runs one of the desktop's tools; its output, or a null array when it failed.
    QByteArray Ausfuehren(const QString& programm, const QStringList& argumente,
                          const QProcessEnvironment& umgebung, const QByteArray& eingabe = {}) const;
    // Waits until the output shows more than black: the background is drawn.
    bool HintergrundAbwarten();
    // Lets the compositor's log be read while it starts.
    void ProtokollLesen();

    QProcess prozess_;
    QByteArray protokoll_;
    QString sockel_;
    QString xanzeige_;
    QSize logisch_;
    int skala_ = 1;
};

// weston and mutter: a window of the test's Xvfb as large as the output, at
// its top left, so that xdotool drives them and the X root shows what they
// draw.
class KompositorImXvfb : public Kompositor {
public:
    ~KompositorImXvfb() override;
    QImage Bildschirm() override;
    QImage Ausschnitt(const QRect& bereich) override;
    void Zeigen(QPoint punkt) override;
    void Maustaste(int taste, bool gedrueckt) override;
    void Klicken(int taste) override;
    void Tasten(const QString& tasten) override;
    void Schreiben(const QString& text) override;
    void Fokussieren() override;
    QString Fenster() const { return fenster_; } // the compositor's window on the Xvfb

protected:
    KompositorImXvfb(const QString& anzeige, QSize logisch, int skala);
    void Xdotool(const QStringList& argumente);
    // Finds the compositor's window on the Xvfb by the start of its title.
    bool FensterFinden(const QString& titel);

    QString anzeige_;
    QString fenster_;
    QProcessEnvironment xvfb_;
    std::unique_ptr<XVerbindung> x_;
};
