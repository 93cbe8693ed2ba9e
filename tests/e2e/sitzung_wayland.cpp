// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of the session that differ on a Wayland desktop: weston gives
// its clients no positions, so the window is found on the screen, and its
// pointer follows relative moves only.
#include "sitzung.h"
#include "weston.h"
#include "xverbindung.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

namespace {

const QRgb Hintergrund = qRgb(0x3a, 0x6e, 0xa5); // weston's background in the session
const int VorschauBreite = 146;
const int VorschauHoehe = 46;

bool Schwarz(const QImage& bild, int x, int y)
{
    return bild.valid(x, y) && (bild.pixel(x, y) & 0xffffff) == 0;
}

// The colour preview: a black rectangle of exactly 146 × 46 pixels.
bool IstVorschau(const QImage& bild, int x, int y)
{
    if (Schwarz(bild, x - 1, y) || Schwarz(bild, x + VorschauBreite, y) || Schwarz(bild, x, y - 1)
        || Schwarz(bild, x, y + VorschauHoehe))
        return false;
    for (int i = 0; i < VorschauBreite; ++i)
        if (!Schwarz(bild, x + i, y) || !Schwarz(bild, x + i, y + VorschauHoehe - 1))
            return false;
    for (int j = 0; j < VorschauHoehe; ++j)
        if (!Schwarz(bild, x, y + j) || !Schwarz(bild, x + VorschauBreite - 1, y + j))
            return false;
    return true;
}

} // namespace

QStringList Sitzung::DesktopUmgebung() const
{
    if (desktop_ == Desktop::X11 || !weston_)
        return {};
    QStringList u{QStringLiteral("WAYLAND_DISPLAY=") + weston_->Sockel(),
                  QStringLiteral("XDG_SESSION_TYPE=wayland"), QStringLiteral("-QT_QPA_PLATFORM")};
    if (desktop_ == Desktop::XWayland)
        u << QStringLiteral("DISPLAY=") + weston_->XAnzeige();
    else
        u << QStringLiteral("-DISPLAY");
    return u;
}

QString Sitzung::DesktopBefehl(const QString& programm, const QStringList& argumente, int* rc,
                               const QByteArray& eingabe)
{
    return Befehl(programm, argumente, rc, eingabe, DesktopUmgebung());
}

QString Sitzung::WaylandAuswahl(const QString& welche)
{
    QStringList argumente{QStringLiteral("--no-newline")};
    if (welche == QLatin1String("primary"))
        argumente << QStringLiteral("--primary");
    return DesktopBefehl(QStringLiteral("wl-paste"), argumente);
}

QString Sitzung::WestonProtokoll()
{
    return weston_ ? weston_->Protokoll() : QString();
}

bool Sitzung::FensterSuchen()
{
    const QImage bild = Bildschirm();
    for (int y = 0; y < bild.height(); ++y) {
        int lauf = 0;
        for (int x = 0; x < bild.width(); ++x) {
            lauf = Schwarz(bild, x, y) ? lauf + 1 : 0;
            const int links = x - VorschauBreite + 1;
            if (lauf == VorschauBreite && IstVorschau(bild, links, y)) {
                ursprung_ = QPoint(links - 8, y - 8);
                return true;
            }
        }
    }
    return false;
}

QSize Sitzung::RahmenGroesse()
{
    ZeigerWeg();
    const QImage bild = Bildschirm();
    auto fenster = [&bild](int x, int y) {
        return bild.valid(x, y) && (bild.pixel(x, y) & 0xffffff) != (Hintergrund & 0xffffff);
    };
    const QPoint mitte = ursprung_ + QPoint(100, 100);
    int links = mitte.x(), rechts = mitte.x(), oben = mitte.y(), unten = mitte.y();
    while (fenster(links - 1, mitte.y()))
        --links;
    while (fenster(rechts + 1, mitte.y()))
        ++rechts;
    while (fenster(mitte.x(), oben - 1))
        --oben;
    while (fenster(mitte.x(), unten + 1))
        ++unten;
    return QSize(rechts - links + 1, unten - oben + 1);
}

void Sitzung::ZeigerZurueckholen()
{
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("1279"), QStringLiteral("1023")});
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    zeigerGleich_ = true;
}

void Sitzung::ZeigerWeg()
{
    if (zeigerInDerEcke_)
        return;
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("1279"), QStringLiteral("1023")});
    zeigerInDerEcke_ = true;
    WaylandAbwarten();
}

void Sitzung::WaylandAbwarten()
{
    // weston tells no outsider when it or a client has handled an input;
    // what shows is the screen. Done once the window and its surroundings
    // have kept still for six of weston's frames.
    const QRect bereich =
        FensterGeometrie().adjusted(-80, -80, 80, 80) & QRect(QPoint(0, 0), xverbindung_->Groesse());
    QImage vorher = xverbindung_->Bild(bereich);
    QElapsedTimer still;
    still.start();
    const QDeadlineTimer frist(5000);
    while (still.elapsed() < 100 && !frist.hasExpired()) {
        QThread::msleep(15);
        const QImage jetzt = xverbindung_->Bild(bereich);
        if (jetzt != vorher) {
            vorher = jetzt;
            still.restart();
        }
    }
}

bool Sitzung::AufWaylandStarten()
{
    const QDeadlineTimer frist(20000);
    while (!FensterSuchen()) {
        if (frist.hasExpired() || programm_.state() == QProcess::NotRunning)
            return false;
        QThread::msleep(50);
    }
    if (desktop_ == Desktop::XWayland && !Warten([this] {
            fenster_ = DesktopBefehl(QStringLiteral("xdotool"),
                                     {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                      QStringLiteral("--name"), QStringLiteral("^Ostrelund Tintaro 2\\.9\\.2$")})
                           .trimmed()
                           .section(u'\n', 0, 0);
            return !fenster_.isEmpty();
        }))
        return false;
    Fokussieren();
    Abwarten();
    return true;
}

void Sitzung::WestonFokussieren()
{
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), weston_->Fenster()});
    // A click on the window's background gives it the keyboard; weston may
    // drop the first keys after a click until a modifier is pressed.
    Klicken(QPoint(150, 65));
    Xdotool({QStringLiteral("key"), QStringLiteral("shift")});
    Abwarten();
}

void Sitzung::AblageSetzen(const QString& text)
{
    if (desktop_ == Desktop::Wayland)
        DesktopBefehl(QStringLiteral("wl-copy"), {}, nullptr, text.toUtf8());
    else
        DesktopBefehl(QStringLiteral("xclip"),
                      {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")}, nullptr,
                      text.toUtf8());
}

bool Sitzung::MeldungSichtbar()
{
    if (desktop_ != Desktop::Wayland)
        return !DesktopBefehl(QStringLiteral("xdotool"),
                              {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                               QStringLiteral("^Ostrelund Tintaro$")})
                    .trimmed()
                    .isEmpty();
    // A Wayland desktop names no windows to its clients: the box is what
    // covers the desktop's background beside the window.
    ZeigerWeg();
    const QImage bild = Bildschirm();
    const QRect fenster = FensterGeometrie().adjusted(-8, -40, 8, 8);
    int fremd = 0;
    for (int y = 0; y < bild.height(); y += 2)
        for (int x = 0; x < bild.width(); x += 2)
            if (!fenster.contains(x, y) && (bild.pixel(x, y) & 0xffffff) != (Hintergrund & 0xffffff))
                ++fremd;
    return fremd > 2000; // a box of at least about 180 × 45
}

bool Sitzung::MeldungSchliessen()
{
    const QDeadlineTimer frist(5000);
    while (!MeldungSichtbar()) {
        if (frist.hasExpired())
            return false;
        QThread::msleep(100);
    }
    if (desktop_ == Desktop::X11) {
        const QString box = Befehl(QStringLiteral("xdotool"),
                                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--name"), QStringLiteral("^Ostrelund Tintaro$")})
                                .trimmed()
                                .section(u'\n', 0, 0);
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box});
    }
    Abwarten();
    // Plain keys: with --window xdotool may send the release to a window
    // that is already gone, leaving Return held down.
    Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    const QDeadlineTimer zu(5000);
    while (MeldungSichtbar()) {
        if (zu.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}
