// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of the session that differ on a Wayland desktop: compositors
// give their clients no positions, so the window is found on the screen.
#include "sitzung.h"

#include "kwin.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

namespace {

const QRgb Hintergrund = qRgb(0x3a, 0x6e, 0xa5); // weston's, sway's and KWin's background in the session
const int VorschauBreite = 146;
const int VorschauHoehe = 46;

bool Schwarz(const QImage& bild, int x, int y)
{
    return bild.valid(x, y) && (bild.pixel(x, y) & 0xffffff) == 0;
}

// The colour preview: a black rectangle of 146 × 46 pixels times the
// window's scale k. Where the compositor scaled the window with a filter,
// the outermost device pixel on each side is grey, not black.
int VorschauSkala(const QImage& bild, int x, int y, int breite)
{
    for (int k = 1; k <= 3; ++k) {
        const int rand = (VorschauBreite * k - breite) / 2;
        if (rand < 0 || rand > k / 2 || (VorschauBreite * k - breite) % 2 != 0)
            continue;
        const int hoehe = VorschauHoehe * k - 2 * rand;
        if (Schwarz(bild, x + breite / 2, y - 1) || Schwarz(bild, x + breite / 2, y + hoehe))
            continue;
        bool voll = true;
        for (int j = 0; j < hoehe && voll; ++j)
            voll = Schwarz(bild, x, y + j) && Schwarz(bild, x + breite - 1, y + j) && !Schwarz(bild, x - 1, y + j)
                && !Schwarz(bild, x + breite, y + j);
        for (int i = 0; i < breite && voll; ++i)
            voll = Schwarz(bild, x + i, y + hoehe - 1);
        if (voll)
            return k;
    }
    return 0;
}

int Abstand(QRgb a, QRgb b)
{
    return qMax(qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))), qAbs(qBlue(a) - qBlue(b)));
}

} // namespace

QStringList Sitzung::DesktopUmgebung() const
{
    if (desktop_ == Desktop::X11 || !kompositor_)
        return {};
    QStringList u{QStringLiteral("WAYLAND_DISPLAY=") + kompositor_->Sockel(),
                  QStringLiteral("XDG_SESSION_TYPE=wayland"), QStringLiteral("-QT_QPA_PLATFORM")};
    if (desktop_ == Desktop::XWayland)
        u << QStringLiteral("DISPLAY=") + kompositor_->XAnzeige();
    else
        u << QStringLiteral("-DISPLAY");
    return u + kompositor_->Umgebung();
}

QString Sitzung::DesktopBefehl(const QString& programm, const QStringList& argumente, int* rc,
                               const QByteArray& eingabe)
{
    const QStringList vorne = kompositor_ ? kompositor_->AlsBenutzer() : QStringList();
    if (vorne.isEmpty())
        return Befehl(programm, argumente, rc, eingabe, DesktopUmgebung());
    return Befehl(vorne.first(), vorne.mid(1) + QStringList{programm} + argumente, rc, eingabe, DesktopUmgebung());
}

QString Sitzung::Plattform() const
{
    if (desktop_ == Desktop::X11)
        return {};
    return fenster_.isEmpty() ? QStringLiteral("wayland") : QStringLiteral("xcb");
}

QPoint Sitzung::AufSchirm(QPoint punkt) const
{
    return ursprung_ + punkt * fensterSkala_ + QPoint(fensterSkala_ / 2, fensterSkala_ / 2);
}

QColor Sitzung::FensterPixel(QPoint punkt)
{
    if (desktop_ == Desktop::X11)
        return BildschirmPixel(FensterGeometrie().topLeft() + punkt);
    return BildschirmPixel(AufSchirm(punkt));
}

QString Sitzung::WaylandAuswahl(const QString& welche)
{
    QStringList argumente{QStringLiteral("--no-newline")};
    if (welche == QLatin1String("primary"))
        argumente << QStringLiteral("--primary");
    return DesktopBefehl(QStringLiteral("wl-paste"), argumente);
}

QString Sitzung::KompositorProtokoll()
{
    return kompositor_ ? kompositor_->Protokoll() : QString();
}

void Sitzung::AufAusgabeZeigen(int ausgabe, QPoint punkt)
{
    zeigerInDerEcke_ = false;
    kompositor_->ZeigenAuf(ausgabe, punkt);
}

QImage Sitzung::Bildschirm()
{
    return kompositor_ ? kompositor_->Bildschirm() : QImage();
}

bool Sitzung::HintergrundFarbe(QRgb farbe)
{
    auto* kwin = dynamic_cast<Kwin*>(kompositor_.get());
    return kwin && kwin->HintergrundFarbe(farbe);
}

bool Sitzung::FensterSuchen()
{
    const QImage bild = Bildschirm();
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width();) {
            if (!Schwarz(bild, x, y) || Schwarz(bild, x, y - 1)) {
                ++x;
                continue;
            }
            int lauf = 0;
            while (Schwarz(bild, x + lauf, y))
                ++lauf;
            if (const int k = VorschauSkala(bild, x, y, lauf)) {
                const int rand = (VorschauBreite * k - lauf) / 2;
                ursprung_ = QPoint(x - rand - 8 * k, y - rand - 8 * k);
                fensterSkala_ = k;
                return true;
            }
            x += lauf;
        }
    }
    return false;
}

QSize Sitzung::RahmenGroesse()
{
    ZeigerParken();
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

QSize Sitzung::InhaltGroesse()
{
    ZeigerParken();
    const QImage bild = Bildschirm();
    // Row 166 and column 100 of the window are its face up to the right and
    // the bottom edge.
    const QRgb flaeche = bild.pixel(AufSchirm(QPoint(318, 166)));
    auto gleich = [&](int x, int y) { return bild.valid(x, y) && Abstand(bild.pixel(x, y), flaeche) <= 6; };
    QPoint p = AufSchirm(QPoint(318, 166));
    while (gleich(p.x() + 1, p.y()))
        p.rx()++;
    QPoint q = AufSchirm(QPoint(100, 286));
    while (gleich(q.x(), q.y() + 1))
        q.ry()++;
    return QSize(p.x() + 1 - ursprung_.x(), q.y() + 1 - ursprung_.y());
}

int Sitzung::TitelleistenHoehe()
{
    ZeigerParken();
    const QImage bild = Bildschirm();
    if (leer_.size() != bild.size())
        return 0;
    // Along the middle of the window, up from the client area, what differs
    // clearly from the empty desktop; a border line in nearly the desktop's
    // colour may stand between.
    const int x = ursprung_.x() + 164 * fensterSkala_;
    const int luecke = 4 * fensterSkala_;
    int oben = ursprung_.y();
    for (int y = ursprung_.y() - 1; y >= 0 && oben - y <= luecke; --y)
        if (Abstand(bild.pixel(x, y), leer_.pixel(x, y)) > 24)
            oben = y;
    return ursprung_.y() - oben;
}

void Sitzung::ZeigerZurueckholen()
{
    kompositor_->ZeigerAbgleichen();
}

void Sitzung::ZeigerParken()
{
    if (zeigerInDerEcke_)
        return;
    const QSize g = kompositor_->Ausgabe();
    kompositor_->Zeigen(QPoint(g.width() - 1, g.height() - 1));
    zeigerInDerEcke_ = true;
    WaylandAbwarten();
}

void Sitzung::WaylandAbwarten()
{
    // A compositor tells no outsider when it or a client has handled an
    // input; what shows is the screen. Done once the window and its
    // surroundings have kept still for 100 ms, several of its frames.
    const QRect bereich =
        FensterGeometrie().adjusted(-80, -80, 80, 80) & QRect(QPoint(0, 0), kompositor_->Ausgabe());
    QImage vorher = kompositor_->Ausschnitt(bereich);
    QElapsedTimer still;
    still.start();
    const QDeadlineTimer frist(5000);
    while (still.elapsed() < 100 && !frist.hasExpired()) {
        QThread::msleep(15);
        const QImage jetzt = kompositor_->Ausschnitt(bereich);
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
    // An X client of XWayland, or a native one: a shown X window is mapped
    // already, so a short look decides.
    fenster_.clear();
    if (desktop_ == Desktop::XWayland)
        Warten(
            [this] {
                fenster_ =
                    DesktopBefehl(QStringLiteral("xdotool"),
                                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                   QStringLiteral("--name"), QStringLiteral("^Ostrelund Tintaro 2\\.9\\.2$")})
                        .trimmed()
                        .section(u'\n', 0, 0);
                return !fenster_.isEmpty();
            },
            1000);
    Fokussieren();
    Abwarten();
    return true;
}

void Sitzung::DesktopFokussieren()
{
    kompositor_->Fokussieren();
    // A click on the window's background gives it the keyboard; weston may
    // drop the first keys after a click until a modifier is pressed.
    Klicken(QPoint(150, 65));
    kompositor_->Tasten(QStringLiteral("shift"));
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
    if (desktop_ == Desktop::X11 || Plattform() == QLatin1String("xcb"))
        return !DesktopBefehl(QStringLiteral("xdotool"),
                              {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                               QStringLiteral("^Ostrelund Tintaro$")})
                    .trimmed()
                    .isEmpty();
    // A Wayland desktop names no windows to its clients: the box is what
    // covers the desktop's background beside the window.
    ZeigerParken();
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
    // that is already gone, leaving Return held down. A compositor outside
    // the Xvfb takes them through its own input.
    if (desktop_ == Desktop::X11 || dynamic_cast<KompositorImXvfb*>(kompositor_.get()))
        Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    else
        kompositor_->Tasten(QStringLiteral("Return"));
    const QDeadlineTimer zu(5000);
    while (MeldungSichtbar()) {
        if (zu.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}
