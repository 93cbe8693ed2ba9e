// SPDX-License-Identifier: GPL-3.0-or-later
#include "sitzung.h"

#include "weston.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#ifndef TINTARO_PROGRAMM
#error "TINTARO_PROGRAMM must name the program under test"
#endif
#ifndef TINTARO_ABLAGE
#error "TINTARO_ABLAGE must name the clipboard keeper installed beside it"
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
}

Sitzung::Sitzung(Desktop desktop) : desktop_(desktop)
{
    QDir().mkpath(Heim());
    if (desktop_ != Desktop::X11 && x_.Laeuft())
        weston_ =
            std::make_unique<Weston>(x_.Anzeige(), dir_.path(), QSize(1280, 1024), desktop_ == Desktop::XWayland);
}

bool Sitzung::Bereit() const
{
    return x_.Laeuft() && (desktop_ == Desktop::X11 || (weston_ && weston_->Laeuft()));
}

Sitzung::~Sitzung()
{
    for (auto& neben : neben_) {
        neben->kill();
        neben->waitForFinished(1000);
    }
    if (programm_.state() != QProcess::NotRunning) {
        programm_.terminate();
        if (!programm_.waitForFinished(3000))
            programm_.kill();
        programm_.waitForFinished(1000);
    }
    weston_.reset();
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
             && QFile::copy(QStringLiteral(TINTARO_ABLAGE), dir_.filePath(QStringLiteral("tintaro-ablage")))))
        return false;
    programm_.setProcessEnvironment(Umgebung(DesktopUmgebung() + zusatzUmgebung));
    programm_.setProcessChannelMode(QProcess::MergedChannels);
    programm_.start(kopie, argumente);
    if (!programm_.waitForStarted(5000))
        return false;
    if (desktop_ != Desktop::X11)
        return AufWaylandStarten();
    int rc = 0;
    fenster_ = Befehl(QStringLiteral("xdotool"),
                      {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                       QStringLiteral("--name"), QStringLiteral("^Ostrelund Tintaro 2\\.9\\.2$")},
                      &rc)
                   .trimmed()
                   .section(u'\n', 0, 0);
    if (rc != 0 || fenster_.isEmpty())
        return false;
    Fokussieren();
    Abwarten(300);
    return true;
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
    if (!programm_.waitForFinished(ms))
        return -1;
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
    Befehl(QStringLiteral("xdotool"), argumente);
}

QRect Sitzung::FensterGeometrie()
{
    if (desktop_ != Desktop::X11)
        return QRect(ursprung_, QSize(328, 296));
    const QString aus = Befehl(QStringLiteral("xwininfo"), {QStringLiteral("-id"), fenster_});
    auto wert = [&aus](const char* schluessel) {
        const QRegularExpression muster(QString::fromLatin1(schluessel) + QStringLiteral(":\\s+(-?\\d+)"));
        return muster.match(aus).captured(1).toInt();
    };
    return QRect(wert("Absolute upper-left X"), wert("Absolute upper-left Y"), wert("Width"), wert("Height"));
}

void Sitzung::Bewegen(QPoint punkt)
{
    const QPoint p = FensterGeometrie().topLeft() + punkt;
    if (desktop_ != Desktop::X11 && !zeigerGleich_)
        ZeigerZurueckholen();
    Xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
}

void Sitzung::Klicken(QPoint punkt, int taste)
{
    Bewegen(punkt);
    Xdotool({QStringLiteral("click"), QString::number(taste)});
    Abwarten();
}

void Sitzung::Druecken(QPoint punkt, int taste)
{
    Bewegen(punkt);
    Xdotool({QStringLiteral("mousedown"), QString::number(taste)});
    Abwarten();
}

void Sitzung::Loslassen(int taste)
{
    Xdotool({QStringLiteral("mouseup"), QString::number(taste)});
    Abwarten();
}

void Sitzung::Taste(const QString& tasten)
{
    Xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), tasten});
    Abwarten();
}

void Sitzung::Tippen(const QString& text)
{
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
    Abwarten();
}

void Sitzung::Fokussieren()
{
    if (desktop_ == Desktop::X11) {
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), fenster_});
        return;
    }
    WestonFokussieren();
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

QColor Sitzung::BildschirmPixel(QPoint p)
{
    // weston draws the pointer into its output: out of the way first.
    if (desktop_ != Desktop::X11) {
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("1279"), QStringLiteral("1023")});
        Abwarten(100);
    }
    const QString aus = Befehl(QStringLiteral("import"),
                               {QStringLiteral("-silent"), QStringLiteral("-window"), QStringLiteral("root"),
                                QStringLiteral("-crop"), QStringLiteral("1x1+%1+%2").arg(p.x()).arg(p.y()),
                                QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("txt:-")});
    const auto treffer = QRegularExpression(QStringLiteral("#([0-9A-Fa-f]{6})")).match(aus);
    return treffer.hasMatch() ? QColor(QStringLiteral("#") + treffer.captured(1)) : QColor();
}

void Sitzung::Abwarten(int ms)
{
    // xdotool has returned, so the server has the input; give the program time.
    QThread::msleep(static_cast<unsigned long>(ms));
}
