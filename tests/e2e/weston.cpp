// SPDX-License-Identifier: GPL-3.0-or-later
#include "weston.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSize>
#include <QThread>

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

Weston::Weston(const QString& anzeige, const QString& laufzeit, QSize groesse, bool xwayland)
{
    const QString ini = laufzeit + QStringLiteral("/weston.ini");
    QFile datei(ini);
    if (!datei.open(QIODevice::WriteOnly))
        return;
    datei.write(Einstellungen);
    datei.close();

    const QString name = QStringLiteral("tintaro-wl");
    QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
    u.insert(QStringLiteral("DISPLAY"), anzeige);
    u.insert(QStringLiteral("XDG_RUNTIME_DIR"), laufzeit);
    u.remove(QStringLiteral("WAYLAND_DISPLAY"));
    weston_.setProcessEnvironment(u);
    weston_.setProcessChannelMode(QProcess::MergedChannels);
    QStringList argumente{QStringLiteral("--backend=x11-backend.so"),
                          QStringLiteral("--use-pixman"),
                          QStringLiteral("--width=%1").arg(groesse.width()),
                          QStringLiteral("--height=%1").arg(groesse.height()),
                          QStringLiteral("--socket=") + name,
                          QStringLiteral("--config=") + ini,
                          QStringLiteral("--idle-time=0")};
    if (xwayland)
        argumente << QStringLiteral("--xwayland");
    weston_.start(QStringLiteral("weston"), argumente);
    if (!weston_.waitForStarted(5000))
        return;

    // Ready when the socket is there, weston's window exists and (with
    // XWayland) it has named the X display it took.
    const QDeadlineTimer frist(20000);
    const QRegularExpression xAnzeige(QStringLiteral("xserver listening on display (:\\d+)"));
    while (!frist.hasExpired() && weston_.state() == QProcess::Running) {
        weston_.waitForReadyRead(50);
        protokoll_ += weston_.readAll();
        if (xwayland && xwayland_.isEmpty())
            xwayland_ = xAnzeige.match(QString::fromLocal8Bit(protokoll_)).captured(1);
        if (fenster_.isEmpty()) {
            QProcess suche;
            suche.setProcessEnvironment(u);
            suche.start(QStringLiteral("xdotool"),
                        {QStringLiteral("search"), QStringLiteral("--classname"), QStringLiteral("^weston")});
            suche.waitForFinished(5000);
            fenster_ = QString::fromLatin1(suche.readAllStandardOutput()).trimmed().section(u'\n', 0, 0);
        }
        if (QFile::exists(laufzeit + u'/' + name) && !fenster_.isEmpty() && (!xwayland || !xwayland_.isEmpty())) {
            sockel_ = name;
            return;
        }
    }
}

Weston::~Weston()
{
    weston_.terminate();
    if (!weston_.waitForFinished(5000))
        weston_.kill();
    weston_.waitForFinished(1000);
}

QString Weston::Protokoll()
{
    protokoll_ += weston_.readAll();
    return QString::fromLocal8Bit(protokoll_);
}
