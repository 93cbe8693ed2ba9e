// SPDX-License-Identifier: GPL-3.0-or-later
#include "sitzung.h"

#include "kwin.h"
#include "mutter.h"
#include "sway.h"
#include "weston.h"
#include "xverbindung.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <csignal>

#ifndef TINTARO_PROGRAMM
#error "TINTARO_PROGRAMM must name the program under test"
#endif
#ifndef TINTARO_ABLAGE
#error "TINTARO_ABLAGE must name the clipboard keeper installed beside it"
#endif
#ifndef TINTARO_WAYLANDMODUL
#error "TINTARO_WAYLANDMODUL must name the Wayland picking module installed beside it"
#endif

XServer::XServer(const QStringList& bildschirme)
{
    QString schirme = QStringLiteral("-screen 0 1280x1024x24");
    if (!bildschirme.isEmpty())
        schirme = bildschirme.join(u' ');
    // Xvfb picks a free display itself and writes its number to fd 3.
    const QString datei = dir_.filePath(QStringLiteral("display"));
    xvfb_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    xvfb_.start(QStringLiteral("sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("exec Xvfb -displayfd 3 -noreset -nolisten tcp %1 "
                                "3>\"$1\" 2>/dev/null")
                     .arg(schirme),
                 QStringLiteral("sh"), datei});
    const QDeadlineTimer frist(10000);
    while (!frist.hasExpired()) {
        QFile f(datei);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray inhalt = f.readAll();
            if (inhalt.endsWith('\n')) {
                anzeige_ = QStringLiteral(":") + QString::fromLatin1(inhalt.trimmed());
                return;
            }
        }
        QThread::msleep(20);
    }
}

XServer::~XServer()
{
    xvfb_.terminate();
    xvfb_.waitForFinished(3000);
}

Sitzung::Sitzung(const QStringList& bildschirme) : x_(bildschirme)
{
    QDir().mkpath(Heim());
    if (x_.Laeuft())
        xverbindung_ = std::make_unique<XVerbindung>(x_.Anzeige());
}

Sitzung::Sitzung(Desktop desktop) : desktop_(desktop)
{
    QDir().mkpath(Heim());
    if (x_.Laeuft())
        xverbindung_ = std::make_unique<XVerbindung>(x_.Anzeige());
    if (desktop_ != Desktop::X11 && x_.Laeuft())
        kompositor_ = std::make_unique<Weston>(x_.Anzeige(), dir_.path(), QSize(1280, 1024), 1,
                                               desktop_ == Desktop::XWayland);
}

namespace {

const QSize Arbeitsflaeche(1024, 768);

// The Xvfb holds a nested compositor's output in device pixels.
QStringList BildschirmFuer(Kompositorart art, int skala)
{
    const QSize g = Arbeitsflaeche * (art == Kompositorart::Sway || art == Kompositorart::Kwin ? 1 : skala);
    return {QStringLiteral("-screen 0 %1x%2x24").arg(g.width()).arg(g.height())};
}

} // namespace

bool Signalisieren(qint64 prozess, int signal)
{
    return prozess > 0 && ::kill(static_cast<pid_t>(prozess), signal) == 0;
}

bool VonDiesemTest(const QString& prozess)
{
    QFile umgebung(QStringLiteral("/proc/%1/environ").arg(prozess));
    return umgebung.open(QIODevice::ReadOnly)
        && umgebung.readAll().split('\0').contains("TINTARO_TESTRAUM=" + qgetenv("TINTARO_TESTRAUM"));
}

Sitzung::Sitzung(Kompositorart art, int skala, bool xwayland, bool bildschirmRecht)
    : desktop_(xwayland ? Desktop::XWayland : Desktop::Wayland), kompositorArt_(art),
      x_(BildschirmFuer(art, skala))
{
    QDir().mkpath(Heim());
    if (!x_.Laeuft())
        return;
    xverbindung_ = std::make_unique<XVerbindung>(x_.Anzeige());
    switch (art) {
    case Kompositorart::Weston:
        kompositor_ = std::make_unique<Weston>(x_.Anzeige(), dir_.path(), Arbeitsflaeche, skala, xwayland);
        break;
    case Kompositorart::Mutter:
        kompositor_ = std::make_unique<Mutter>(x_.Anzeige(), dir_.path(), Arbeitsflaeche, skala, xwayland);
        break;
    case Kompositorart::Sway:
        kompositor_ = std::make_unique<Sway>(dir_.path(), Arbeitsflaeche, skala, xwayland);
        break;
    case Kompositorart::Kwin:
        kompositor_ = std::make_unique<Kwin>(dir_.path(), Arbeitsflaeche, skala, xwayland,
                                             dir_.filePath(QStringLiteral("tintaro")), bildschirmRecht);
        break;
    }
}

Sitzung::Sitzung(const QVector<SwayAusgabe>& ausgaben, bool xwayland)
    : desktop_(xwayland ? Desktop::XWayland : Desktop::Wayland), kompositorArt_(Kompositorart::Sway),
      x_(XServer::Keiner{})
{
    QDir().mkpath(Heim());
    kompositor_ = std::make_unique<Sway>(dir_.path(), ausgaben, xwayland, true);
}

bool Sitzung::Bereit() const
{
    if (kompositor_ && !x_.Laeuft())
        return kompositor_->Laeuft();
    return x_.Laeuft() && xverbindung_ && xverbindung_->Offen()
        && (desktop_ == Desktop::X11 || (kompositor_ && kompositor_->Laeuft()));
}

Sitzung::~Sitzung()
{
    for (auto& neben : neben_) {
        neben->kill();
        neben->waitForFinished(1000);
    }
    // Closed as by its title bar, the program ends through its own exit,
    // where the sanitizers look for leaks (tests/testlauf.sh reports them).
    if (programm_.state() != QProcess::NotRunning && desktop_ == Desktop::X11 && !fenster_.isEmpty()) {
        xverbindung_->Schliessen(fenster_.toUInt(nullptr, 0));
        programm_.waitForFinished(5000);
    }
    if (programm_.state() != QProcess::NotRunning) {
        programm_.terminate();
        if (!programm_.waitForFinished(3000))
            programm_.kill();
        programm_.waitForFinished(1000);
    }
    kompositor_.reset();
}

QProcessEnvironment Sitzung::Umgebung(const QStringList& zusatz) const
{
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("DISPLAY"), x_.Anzeige());
    umgebung.insert(QStringLiteral("HOME"), Heim());
    umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), Heim() + QStringLiteral("/.config"));
    umgebung.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    umgebung.remove(QStringLiteral("WAYLAND_DISPLAY"));
    for (const QString& eintrag : zusatz) {
        if (eintrag.startsWith(u'-')) {
            umgebung.remove(eintrag.mid(1));
            continue;
        }
        const int gleich = eintrag.indexOf(u'=');
        umgebung.insert(eintrag.left(gleich), eintrag.mid(gleich + 1));
    }
    return umgebung;
}

bool Sitzung::Starten(const QStringList& zusatzUmgebung, const QStringList& argumente)
{
    const QString kopie = dir_.filePath(QStringLiteral("tintaro"));
    if (!QFile::exists(kopie)
        && !(QFile::copy(QStringLiteral(TINTARO_PROGRAMM), kopie)
             && QFile::copy(QStringLiteral(TINTARO_ABLAGE), dir_.filePath(QStringLiteral("tintaro-ablage")))
             && QFile::copy(QStringLiteral(TINTARO_WAYLANDMODUL),
                            dir_.filePath(QStringLiteral("tintaro-wayland.so")))))
        return false;
    // On a Wayland desktop the window is found by its picture: not before
    // weston has taken away that of a program that ran before.
    if (desktop_ != Desktop::X11 && !Warten([this] { return !FensterSuchen(); }))
        return false;
    programm_.setProcessEnvironment(Umgebung(DesktopUmgebung() + zusatzUmgebung));
    programm_.setProcessChannelMode(QProcess::MergedChannels);
    if (desktop_ != Desktop::X11) {
        if (leer_.isNull()) {
            ZeigerParken();
            leer_ = Bildschirm();
        }
        // The program runs as the desktop's user, in a folder of its own.
        kompositor_->Uebergeben(dir_.path());
        const QStringList vorne = kompositor_->AlsBenutzer();
        if (!vorne.isEmpty()) {
            programm_.start(vorne.first(), vorne.mid(1) + QStringList{kopie} + argumente);
            if (!programm_.waitForStarted(5000))
                return false;
            return AufWaylandStarten();
        }
    }
    programm_.start(kopie, argumente);
    if (!programm_.waitForStarted(5000))
        return false;
    if (desktop_ != Desktop::X11)
        return AufWaylandStarten();
    // xdotool's own --sync looks only every half second.
    const bool gezeigt = Warten(
        [this] {
            fenster_ = Befehl(QStringLiteral("xdotool"),
                              {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                               QStringLiteral("^Ostrelund Tintaro 2\\.9\\.2$")})
                           .trimmed()
                           .section(u'\n', 0, 0);
            return !fenster_.isEmpty() || programm_.state() == QProcess::NotRunning;
        },
        20000);
    if (!gezeigt || fenster_.isEmpty())
        return false;
    Fokussieren();
    Abwarten();
    return true;
}

bool Sitzung::ProgrammLaeuft()
{
    if (programm_.state() == QProcess::NotRunning)
        return false;
    programm_.waitForFinished(0);
    return programm_.state() != QProcess::NotRunning;
}

void Sitzung::Beenden()
{
    if (programm_.state() == QProcess::NotRunning)
        return;
    programm_.terminate();
    if (!programm_.waitForFinished(3000))
        programm_.kill();
    programm_.waitForFinished(1000);
    fenster_.clear();
}

int Sitzung::AufEndeWarten(int ms)
{
    if (!programm_.waitForFinished(ms)) {
        qWarning("the program has not ended within %d ms (%s)", ms,
                 MeldungSichtbar() ? "a message box is open" : "no message box");
        return -1;
    }
    return programm_.exitStatus() == QProcess::NormalExit ? programm_.exitCode() : -1;
}

QString Sitzung::Programmausgabe()
{
    programm_.waitForReadyRead(200);
    return QString::fromLocal8Bit(programm_.readAll());
}

QString Sitzung::Befehl(const QString& programm, const QStringList& argumente, int* rc, const QByteArray& eingabe,
                        const QStringList& zusatzUmgebung)
{
    QProcess p;
    p.setProcessEnvironment(Umgebung(zusatzUmgebung));
    p.start(programm, argumente);
    if (!p.waitForStarted(5000)) {
        if (rc)
            *rc = -1;
        return {};
    }
    if (!eingabe.isNull())
        p.write(eingabe);
    p.closeWriteChannel();
    if (!p.waitForFinished(15000))
        p.kill();
    p.waitForFinished(1000);
    if (rc)
        *rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

bool Sitzung::Nebenprogramm(const QString& programm, const QStringList& argumente)
{
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(Umgebung({}));
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->setStandardOutputFile(QProcess::nullDevice());
    p->start(programm, argumente);
    if (!p->waitForStarted(5000))
        return false;
    neben_.push_back(std::move(p));
    return true;
}

bool Sitzung::Fensterverwalter()
{
    if (!Nebenprogramm(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")}))
        return false;
    const QDeadlineTimer frist(10000);
    while (!frist.hasExpired()) {
        const QString wurzel =
            Befehl(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        if (wurzel.contains(QStringLiteral("window id")))
            return true;
        QThread::msleep(50);
    }
    return false;
}

void Sitzung::Xdotool(const QStringList& argumente)
{
    if (argumente.value(0).startsWith(QLatin1String("mousemove")))
        zeigerInDerEcke_ = false;
    Befehl(QStringLiteral("xdotool"), argumente);
}

QRect Sitzung::FensterGeometrie()
{
    if (desktop_ != Desktop::X11)
        return QRect(ursprung_, QSize(328, 296) * fensterSkala_);
    const QString aus = Befehl(QStringLiteral("xwininfo"), {QStringLiteral("-id"), fenster_});
    auto wert = [&aus](const char* schluessel) {
        const QRegularExpression muster(QString::fromLatin1(schluessel) + QStringLiteral(":\\s+(-?\\d+)"));
        return muster.match(aus).captured(1).toInt();
    };
    return QRect(wert("Absolute upper-left X"), wert("Absolute upper-left Y"), wert("Width"), wert("Height"));
}

void Sitzung::Bewegen(QPoint punkt)
{
    if (desktop_ != Desktop::X11) {
        zeigerInDerEcke_ = false;
        kompositor_->Zeigen(AufSchirm(punkt));
        return;
    }
    const QPoint p = FensterGeometrie().topLeft() + punkt;
    Xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
}

void Sitzung::Klicken(QPoint punkt, int taste)
{
    Bewegen(punkt);
    if (desktop_ != Desktop::X11)
        kompositor_->Klicken(taste);
    else
        Xdotool({QStringLiteral("click"), QString::number(taste)});
    Abwarten();
}

void Sitzung::Druecken(QPoint punkt, int taste)
{
    Bewegen(punkt);
    if (desktop_ != Desktop::X11)
        kompositor_->Maustaste(taste, true);
    else
        Xdotool({QStringLiteral("mousedown"), QString::number(taste)});
    Abwarten();
}

void Sitzung::Loslassen(int taste)
{
    if (desktop_ != Desktop::X11)
        kompositor_->Maustaste(taste, false);
    else
        Xdotool({QStringLiteral("mouseup"), QString::number(taste)});
    Abwarten();
}

void Sitzung::Taste(const QString& tasten)
{
    if (desktop_ != Desktop::X11)
        kompositor_->Tasten(tasten);
    else
        Xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), tasten});
    Abwarten();
}

void Sitzung::Tippen(const QString& text)
{
    if (desktop_ != Desktop::X11)
        kompositor_->Schreiben(text);
    else
        Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
    Abwarten();
}

void Sitzung::Fokussieren()
{
    if (desktop_ == Desktop::X11) {
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), fenster_});
        return;
    }
    DesktopFokussieren();
}

QString Sitzung::Auswahl(const QString& welche)
{
    const QStringList argumente{QStringLiteral("-o"), QStringLiteral("-selection"), welche};
    switch (desktop_) {
    case Desktop::X11: return Befehl(QStringLiteral("xclip"), argumente);
    case Desktop::XWayland: return DesktopBefehl(QStringLiteral("xclip"), argumente);
    case Desktop::Wayland: break;
    }
    return WaylandAuswahl(welche);
}

Sitzung::Besitzer Sitzung::AuswahlBesitzer(const QByteArray& welche)
{
    const quint32 besitzer = xverbindung_->Besitzer(welche);
    if (besitzer == 0)
        return Besitzer::Keiner;
    const quint32 fenster = fenster_.toUInt(nullptr, 0);
    return fenster != 0 && xverbindung_->GleicherClient(besitzer, fenster) ? Besitzer::Programm
                                                                           : Besitzer::Anderer;
}

QColor Sitzung::BildschirmPixel(QPoint p)
{
    QImage bild;
    if (desktop_ != Desktop::X11) {
        // Compositors draw the pointer into their output: out of the way first.
        ZeigerParken();
        bild = kompositor_->Ausschnitt(QRect(p, QSize(1, 1)));
    } else {
        bild = xverbindung_->Bild(QRect(p, QSize(1, 1)));
    }
    return bild.isNull() ? QColor() : QColor(bild.pixel(0, 0));
}

QImage Sitzung::Bildschirmausschnitt(const QRect& bereich)
{
    if (desktop_ != Desktop::X11) {
        ZeigerParken();
        return kompositor_->Ausschnitt(bereich);
    }
    return xverbindung_->Bild(bereich);
}

quint32 Sitzung::AuswahlZeit(const QByteArray& welche)
{
    return xverbindung_->Besitzzeit(welche);
}

void Sitzung::Abwarten()
{
    if (desktop_ != Desktop::X11) {
        WaylandAbwarten();
        return;
    }
    Abwarten(fenster_);
}

void Sitzung::Abwarten(const QString& fenster)
{
    // xdotool has returned, so the server has sent the input on. The first
    // answer shows the program has read it, the second that Qt has handed it
    // to the widgets, the third that the repaints they asked for are done.
    for (int runde = 0; runde < 3; ++runde)
        if (!xverbindung_->Ping(fenster.toUInt(nullptr, 0), 10000))
            return;
}
