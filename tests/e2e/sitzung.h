// End-to-end harness: the real program on a private Xvfb that the test
// starts (-noreset, so selections and the root background survive clients
// leaving), driven by xdotool and read back through xclip and X tools.
// The program runs from a copy in a temporary folder (with its clipboard
// keeper beside it, as installed), so its palette file and HOME are the
// test's own.
#pragma once

#include <QColor>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class XServer {
public:
    // Extra Xvfb arguments replace the one default screen (for example
    // "+xinerama" and two "-screen" for two monitors).
    explicit XServer(const QStringList& bildschirme = {});
    ~XServer();
    bool Laeuft() const { return !anzeige_.isEmpty(); }
    const QString& Anzeige() const { return anzeige_; }  // ":N"

private:
    QTemporaryDir dir_;
    QProcess xvfb_;
    QString anzeige_;
};

class Sitzung {
public:
    // Starts Xvfb; the program is started separately with Starten().
    explicit Sitzung(const QStringList& bildschirme = {});
    ~Sitzung();

    bool Bereit() const { return x_.Laeuft(); }
    const QString& Anzeige() const { return x_.Anzeige(); }
    QString Ordner() const { return dir_.path(); }  // folder of the program copy
    QString PalettenDatei() const { return dir_.filePath(QStringLiteral("tintaro.ini")); }
    QString Heim() const { return dir_.filePath(QStringLiteral("home")); }

    // Starts the program and waits for its window; false on failure.
    bool Starten(const QStringList& zusatzUmgebung = {});
    // Waits for the program to end by itself; returns its exit code or -1.
    int AufEndeWarten(int ms = 5000);
    bool ProgrammLaeuft() const { return programm_.state() != QProcess::NotRunning; }
    // Ends the program as a logout would (SIGTERM), nothing saved; Starten()
    // may then start it again in the same folder.
    void Beenden();
    qint64 Prozessnummer() const { return programm_.processId(); }
    QString Fenster() const { return fenster_; }
    QRect FensterGeometrie();  // client area on screen

    // Runs an X client against this display; returns stdout (exit code in *rc).
    QString Befehl(const QString& programm, const QStringList& argumente, int* rc = nullptr,
                   const QByteArray& eingabe = {}, const QStringList& zusatzUmgebung = {});
    void Xdotool(const QStringList& argumente);
    // Starts another X client that runs beside the program until the session
    // ends (e.g. a clipboard manager); false when it did not start.
    bool Nebenprogramm(const QString& programm, const QStringList& argumente);

    // Pointer and keys, in client coordinates of the program's window.
    void Bewegen(QPoint punkt);
    void Klicken(QPoint punkt, int taste = 1);
    void Druecken(QPoint punkt, int taste = 1);
    void Loslassen(int taste = 1);
    void Taste(const QString& tasten);  // xdotool key syntax, e.g. "ctrl+a"
    void Tippen(const QString& text);
    void Fokussieren();

    QString Auswahl(const QString& welche = QStringLiteral("primary"));
    QColor BildschirmPixel(QPoint bildschirmPunkt);
    QColor FensterPixel(QPoint punkt) { return BildschirmPixel(FensterGeometrie().topLeft() + punkt); }
    // Lets the program handle what was sent: a round trip through the X server
    // and a short pause for the program's event loop.
    void Abwarten(int ms = 150);

    QString Programmausgabe();

private:
    QProcessEnvironment Umgebung(const QStringList& zusatz) const;

    XServer x_;
    QTemporaryDir dir_;
    QProcess programm_;
    QString fenster_;
    std::vector<std::unique_ptr<QProcess>> neben_;
};
