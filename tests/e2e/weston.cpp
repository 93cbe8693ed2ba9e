// SPDX-License-Identifier: GPL-3.0-or-later
#include "weston.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>

namespace {

// A plain background, no panel, no animations, no screen lock and no
// on-screen keyboard: nothing of weston's own covers or delays the test.
const char* Einstellungen = "[core]\n"
                            "idle-time=0\n"
                            "[shell]\n"
                            "background-image=\n"
                            "background-type=tile\n"
                            "background-color=0xff3a6ea5\n"
                            "panel-position=none\n"
                            "locking=false\n"
                            "animation=none\n"
                            "close-animation=none\n"
                            "startup-animation=none\n"
                            "focus-animation=none\n"
                            "[input-method]\n"
                            "path=\n";

} // namespace

Weston::Weston(const QString& anzeige, const QString& laufzeit, QSize logisch, int skala, bool xwayland)
    : KompositorImXvfb(anzeige, logisch, skala)
{
    const QString ini = laufzeit + QStringLiteral("/weston.ini");
    QFile datei(ini);
    if (!datei.open(QIODevice::WriteOnly))
        return;
    datei.write(Einstellungen);
    datei.close();

    const QString name = QStringLiteral("tintaro-wl");
    QProcessEnvironment u = xvfb_;
    u.insert(QStringLiteral("XDG_RUNTIME_DIR"), laufzeit);
    prozess_.setProcessEnvironment(u);
    prozess_.setProcessChannelMode(QProcess::MergedChannels);
    // The backend's window is the output's size times the scale.
    QStringList argumente{QStringLiteral("--backend=x11-backend.so"),
                          QStringLiteral("--use-pixman"),
                          QStringLiteral("--width=%1").arg(logisch.width()),
                          QStringLiteral("--height=%1").arg(logisch.height()),
                          QStringLiteral("--scale=%1").arg(skala),
                          QStringLiteral("--socket=") + name,
                          QStringLiteral("--config=") + ini,
                          QStringLiteral("--idle-time=0")};
    if (xwayland)
        argumente << QStringLiteral("--xwayland");
    prozess_.start(QStringLiteral("weston"), argumente);
    if (!prozess_.waitForStarted(5000))
        return;

    // Ready when the socket is there, weston's window exists and (with
    // XWayland) it has named the X display it took.
    const QDeadlineTimer frist(20000);
    const QRegularExpression xAnzeige(QStringLiteral("xserver listening on display (:\\d+)"));
    bool bereit = false;
    while (!frist.hasExpired() && prozess_.state() == QProcess::Running && !bereit) {
        ProtokollLesen();
        if (xwayland && xanzeige_.isEmpty())
            xanzeige_ = xAnzeige.match(QString::fromLocal8Bit(protokoll_)).captured(1);
        if (fenster_.isEmpty())
            FensterFinden(QStringLiteral("Weston Compositor"));
        bereit =
            QFile::exists(laufzeit + u'/' + name) && !fenster_.isEmpty() && (!xwayland || !xanzeige_.isEmpty());
    }
    if (bereit && HintergrundAbwarten())
        sockel_ = name;
}

Weston::~Weston()
{
    prozess_.terminate();
    if (!prozess_.waitForFinished(5000))
        prozess_.kill();
    prozess_.waitForFinished(1000);
}

// weston's pointer follows only the X pointer's moves, not where it is:
// moving to a far corner and back puts both at the same place.
void Weston::ZeigerAbgleichen()
{
    const QSize g = Ausgabe();
    KompositorImXvfb::Zeigen(QPoint(g.width() - 1, g.height() - 1));
    KompositorImXvfb::Zeigen(QPoint(0, 0));
    zeigerGleich_ = true;
}

void Weston::Zeigen(QPoint punkt)
{
    if (!zeigerGleich_)
        ZeigerAbgleichen();
    KompositorImXvfb::Zeigen(punkt);
}
