// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end harness: the real program on a private Xvfb that the test
// starts (-noreset, so selections and the root background survive clients
// leaving), driven by xdotool and read back through xclip and X tools.
// The program runs from a copy in a temporary folder (with its clipboard
// keeper beside it, as installed), so its palette file and HOME are the
// test's own. A session may also be a Wayland desktop (weston or mutter
// inside the Xvfb, or sway headless), where the program runs natively or
// through XWayland; input and screen pixels then go through the compositor.
// Nothing is shared with other tests running at the same time: each session
// has its own X server, display number, folder, HOME and XDG_RUNTIME_DIR.
#pragma once

#include "kompositor.h"

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <vector>

class XVerbindung;
struct SwayAusgabe;

// Polls until the condition holds; false when it did not within ms.
template <class Bedingung> bool Warten(Bedingung bedingung, int ms = 5000)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        if (uhr.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// Sends a signal to one process. An ended QProcess reports the number 0,
// and kill(0, …) reaches the whole process group: under ctest, every test
// running beside this one (a stopped clipboard manager there would wake).
bool Signalisieren(qint64 prozess, int signal);

// Whether a process (a number in /proc) belongs to this test: it carries the
// test's room (tests/testlauf.sh) in its environment. A test in a root of
// another release beside this one shares the process table, but not the
// display numbers.
bool VonDiesemTest(const QString& prozess);

// X11, or a Wayland desktop without or with XWayland.
enum class Desktop { X11, Wayland, XWayland };

class XServer {
public:
    // Extra Xvfb arguments replace the one default screen (for example
    // "+xinerama" and two "-screen" for two monitors).
    explicit XServer(const QStringList& bildschirme = {});
    // No X server at all, for a desktop that needs none.
    struct Keiner {};
    explicit XServer(Keiner) {}
    ~XServer();
    bool Laeuft() const { return !anzeige_.isEmpty(); }
    const QString& Anzeige() const { return anzeige_; } // ":N"

private:
    QTemporaryDir dir_;
    QProcess xvfb_;
    QString anzeige_;
};

class Sitzung {
public:
    // Starts Xvfb; the program is started separately with Starten().
    explicit Sitzung(const QStringList& bildschirme = {});
    // A Wayland desktop: weston on a 1280 × 1024 output, with XWayland for
    // Desktop::XWayland.
    explicit Sitzung(Desktop desktop);
    // A Wayland desktop of any compositor on a 1024 × 768 output (logical
    // pixels) at the given scale, with or without XWayland. Under KWin,
    // `bildschirmRecht` gives the program's launcher the key to KWin's
    // screenshots.
    Sitzung(Kompositorart art, int skala, bool xwayland, bool bildschirmRecht = true);
    // sway with the given outputs (the window opens on the first), a
    // keyboard on its seat, with or without XWayland, and no Xvfb: X
    // display numbers run short on a busy machine, and XWayland finds none
    // beyond the first 33.
    Sitzung(const QVector<SwayAusgabe>& ausgaben, bool xwayland);
    ~Sitzung();

    bool Bereit() const;
    Desktop Art() const { return desktop_; }
    Kompositorart KompositorArt() const { return kompositorArt_; }
    int Skala() const { return kompositor_ ? kompositor_->Skala() : 1; }
    const QString& Anzeige() const { return x_.Anzeige(); }
    QString Ordner() const { return dir_.path(); } // folder of the program copy
    QString PalettenDatei() const { return dir_.filePath(QStringLiteral("tintaro.ini")); }
    QString Heim() const { return dir_.filePath(QStringLiteral("home")); }

    // Starts the program (with `argumente` on its command line) and waits
    // for its window; false on failure.
    bool Starten(const QStringList& zusatzUmgebung = {}, const QStringList& argumente = {});
    // Waits for the program to end by itself; returns its exit code or -1.
    int AufEndeWarten(int ms = 5000);
    // Looks at the process itself: QProcess learns of its end only in an
    // event loop, which a polling test does not run.
    bool ProgrammLaeuft();
    // Ends the program as a logout would (SIGTERM), nothing saved; Starten()
    // may then start it again in the same folder.
    void Beenden();
    qint64 Prozessnummer() const { return programm_.processId(); }
    QString Fenster() const { return fenster_; }
    QRect FensterGeometrie(); // client area on screen, in device pixels on a Wayland desktop
    // Natively or through XWayland on a Wayland desktop: the program's window
    // is an X client ("xcb") or not ("wayland"); empty on X11.
    QString Plattform() const;

    // Runs a tool against the Xvfb (xdotool, import, X clients); returns
    // stdout (exit code in *rc). An entry "-NAME" in zusatzUmgebung removes NAME.
    QString Befehl(const QString& programm, const QStringList& argumente, int* rc = nullptr,
                   const QByteArray& eingabe = {}, const QStringList& zusatzUmgebung = {});
    void Xdotool(const QStringList& argumente);
    // What a program of the desktop sees, for a Wayland desktop: its socket,
    // and XWayland's display or none. Empty on X11.
    QStringList DesktopUmgebung() const;
    // XWayland's display (":N") on a Wayland desktop with XWayland, else empty.
    QString XWaylandAnzeige() const { return kompositor_ ? kompositor_->XAnzeige() : QString(); }
    // Runs another program of the desktop (wl-paste, xclip on XWayland), as
    // the desktop's user.
    QString DesktopBefehl(const QString& programm, const QStringList& argumente, int* rc = nullptr,
                          const QByteArray& eingabe = {});
    // Starts another X client that runs beside the program until the session
    // ends (e.g. a clipboard manager); false when it did not start.
    bool Nebenprogramm(const QString& programm, const QStringList& argumente);
    // Starts openbox as the window manager and waits until it has taken the
    // screen; false when it did not.
    bool Fensterverwalter();

    // Pointer and keys, in client coordinates of the program's window.
    void Bewegen(QPoint punkt);
    void Klicken(QPoint punkt, int taste = 1);
    void Druecken(QPoint punkt, int taste = 1);
    void Loslassen(int taste = 1);
    void Taste(const QString& tasten); // xdotool key syntax, e.g. "ctrl+a"
    void Tippen(const QString& text);
    void Fokussieren();

    // A selection as another program reads it: xclip on X11 and XWayland,
    // wl-paste on Wayland.
    QString Auswahl(const QString& welche = QStringLiteral("primary"));
    // Who owns the selection (e.g. "CLIPBOARD") on the Xvfb.
    enum class Besitzer { Keiner, Programm, Anderer };
    Besitzer AuswahlBesitzer(const QByteArray& welche);
    // The time its owner took the selection at, or 0 when none answers.
    quint32 AuswahlZeit(const QByteArray& welche);
    // Puts a text on the clipboard as another program of the desktop would.
    void AblageSetzen(const QString& text);
    // Waits up to 5 s for the error box the program shows and closes it
    // with Return; false when no box came or it did not close.
    bool MeldungSchliessen();
    bool MeldungSichtbar();
    // The same through the Wayland side of the desktop (wl-paste).
    QString WaylandAuswahl(const QString& welche = QStringLiteral("clipboard"));
    // The program's window on a Wayland desktop (which gives no positions)
    // is found on the screen by its black colour preview at (8, 8), drawn at
    // the window's own scale; false when it is not there, also where the
    // pointer's cursor covers the preview's top edge.
    bool FensterSuchen();
    // Device pixels per pixel of the window as shown: the output's scale, or
    // 1 where the compositor shows an X client unscaled.
    int FensterSkala() const { return fensterSkala_; }
    // Outer size of the window with its frame, measured on the screen up to
    // the desktop's background (Wayland desktops only).
    QSize RahmenGroesse();
    // The client area as it shows on the screen, in device pixels, measured
    // to where the window's face ends on the right and at the bottom.
    QSize InhaltGroesse();
    // Height in device pixels of what stands above the client area on the
    // empty desktop's place: the title bar, or 0.
    int TitelleistenHoehe();
    // What the output shows now, in device pixels (Wayland desktops only).
    QImage Bildschirm();
    // Paints the bare desktop anew in a colour (KWin only); false elsewhere.
    bool HintergrundFarbe(QRgb farbe);
    QString KompositorProtokoll();
    // The compositor itself, for what only one kind offers; null on X11.
    Kompositor* Arbeitsplatz() { return kompositor_.get(); }
    // The pointer to a device pixel of one of its outputs.
    void AufAusgabeZeigen(int ausgabe, QPoint punkt);
    // Makes the compositor's pointer and the test's agree (weston's follows
    // only relative moves).
    void ZeigerZurueckholen();
    // Moves the pointer out of the way, to the output's bottom right corner.
    void ZeigerParken();
    QColor BildschirmPixel(QPoint bildschirmPunkt);
    // What the screen shows of an area, in device pixels (X11: the root
    // window); null when it is not on the screen.
    QImage Bildschirmausschnitt(const QRect& bereich);
    QColor FensterPixel(QPoint punkt);
    // Returns once the program has handled all input sent so far and drawn
    // what it changed (on X11: round trips through its event loop, see
    // XVerbindung). A Wayland desktop tells no outsider when a client has
    // handled its input: there it waits until the screen keeps still.
    void Abwarten();
    // The same for another client's window on the X server.
    void Abwarten(const QString& fenster);

    QString Programmausgabe();

private:
    QProcessEnvironment Umgebung(const QStringList& zusatz) const;
    void WaylandAbwarten();
    bool AufWaylandStarten();
    void DesktopFokussieren();
    // A point of the window (in its own pixels) on the screen, in device pixels.
    QPoint AufSchirm(QPoint punkt) const;

    Desktop desktop_ = Desktop::X11;
    Kompositorart kompositorArt_ = Kompositorart::Weston;
    XServer x_;
    std::unique_ptr<XVerbindung> xverbindung_;
    std::unique_ptr<Kompositor> kompositor_;
    QPoint ursprung_;      // client area on a Wayland desktop, in device pixels
    int fensterSkala_ = 1; // device pixels per window pixel there
    QImage leer_;          // the desktop before the program first started
    bool zeigerInDerEcke_ = false;
    QTemporaryDir dir_;
    QProcess programm_;
    QString fenster_;
    std::vector<std::unique_ptr<QProcess>> neben_;
};
