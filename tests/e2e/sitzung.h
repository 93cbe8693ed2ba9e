// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end harness: the real program on a private Xvfb that the test
// starts (-noreset, so selections and the root background survive clients
// leaving), driven by xdotool and read back through xclip and X tools.
// The program runs from a copy in a temporary folder (with its clipboard
// keeper beside it, as installed), so its palette file and HOME are the
// test's own. A session may also be a Wayland desktop (weston inside the
// Xvfb), where the program runs natively or through XWayland; input and
// screen pixels then still go through the Xvfb.
// Nothing is shared with other tests running at the same time: each session
// has its own X server, display number, folder, HOME and XDG_RUNTIME_DIR.
#pragma once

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

class Weston;
class XVerbindung;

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

enum class Desktop { X11, Wayland, XWayland };

class XServer {
public:
    // Extra Xvfb arguments replace the one default screen (for example
    // "+xinerama" and two "-screen" for two monitors).
    explicit XServer(const QStringList& bildschirme = {});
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
    // A Wayland desktop: weston on the Xvfb, with XWayland for Desktop::XWayland.
    explicit Sitzung(Desktop desktop);
    ~Sitzung();

    bool Bereit() const;
    Desktop Art() const { return desktop_; }
    const QString& Anzeige() const { return x_.Anzeige(); }
    QString Ordner() const { return dir_.path(); } // folder of the program copy
    QString PalettenDatei() const { return dir_.filePath(QStringLiteral("tintaro.ini")); }
    QString Heim() const { return dir_.filePath(QStringLiteral("home")); }

    // Starts the program (with `argumente` on its command line) and waits
    // for its window; false on failure.
    bool Starten(const QStringList& zusatzUmgebung = {}, const QStringList& argumente = {});
    // Waits for the program to end by itself; returns its exit code or -1.
    int AufEndeWarten(int ms = 5000);
    bool ProgrammLaeuft() const { return programm_.state() != QProcess::NotRunning; }
    // Ends the program as a logout would (SIGTERM), nothing saved; Starten()
    // may then start it again in the same folder.
    void Beenden();
    qint64 Prozessnummer() const { return programm_.processId(); }
    QString Fenster() const { return fenster_; }
    QRect FensterGeometrie(); // client area on screen

    // Runs a tool against the Xvfb (xdotool, import, X clients); returns
    // stdout (exit code in *rc). An entry "-NAME" in zusatzUmgebung removes NAME.
    QString Befehl(const QString& programm, const QStringList& argumente, int* rc = nullptr,
                   const QByteArray& eingabe = {}, const QStringList& zusatzUmgebung = {});
    void Xdotool(const QStringList& argumente);
    // What a program of the desktop sees, for a Wayland desktop: its socket,
    // and XWayland's display or none. Empty on X11.
    QStringList DesktopUmgebung() const;
    // Runs another program of the desktop (wl-paste, xclip on XWayland).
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
    // is found on the screen by its black colour preview at (8, 8); false
    // when it is not there.
    bool FensterSuchen();
    // Outer size of the window with its frame, measured on the screen up to
    // the desktop's background (Wayland desktops only).
    QSize RahmenGroesse();
    QString WestonProtokoll();
    // weston's pointer follows only the X pointer's moves, not where it is:
    // moving to a far corner and back puts both at the same place.
    void ZeigerZurueckholen();
    QColor BildschirmPixel(QPoint bildschirmPunkt);
    QColor FensterPixel(QPoint punkt) { return BildschirmPixel(FensterGeometrie().topLeft() + punkt); }
    // Returns once the program has handled all input sent so far and drawn
    // what it changed (on X11: round trips through its event loop, see
    // XVerbindung). A Wayland desktop tells no outsider when a client has
    // handled its input: there it only paces the input (see the .cpp).
    void Abwarten();
    // The same for another client's window on the X server.
    void Abwarten(const QString& fenster);

    QString Programmausgabe();

private:
    QProcessEnvironment Umgebung(const QStringList& zusatz) const;
    QImage Bildschirm();
    // The pointer out of the picture that weston draws into its output.
    void ZeigerWeg();
    void WaylandAbwarten();
    bool AufWaylandStarten();
    void WestonFokussieren();

    Desktop desktop_ = Desktop::X11;
    XServer x_;
    std::unique_ptr<XVerbindung> xverbindung_;
    std::unique_ptr<Weston> weston_;
    QPoint ursprung_;           // client area on a Wayland desktop
    bool zeigerGleich_ = false; // weston's pointer is where the X pointer is
    bool zeigerInDerEcke_ = false;
    QTemporaryDir dir_;
    QProcess programm_;
    QString fenster_;
    std::vector<std::unique_ptr<QProcess>> neben_;
};
