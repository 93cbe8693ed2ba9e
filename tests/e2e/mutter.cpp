// SPDX-License-Identifier: GPL-3.0-or-later
#include "mutter.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <signal.h>

// Starts mutter nested in the Xvfb on a session bus of its own and waits in the constructor until
// programs can connect to it. The environment and the command line are set up first; then a loop
// gathers mutter's process number, window, X display and authority file as each turns up. sockel_
// is set only after all that is needed is there and the background is drawn, so a failed start
// shows as Laeuft() being false. The destructor needs the process number to end mutter itself.
Mutter::Mutter(const QString& anzeige, const QString& laufzeit, QSize logisch, int skala, bool xwayland)
    : KompositorImXvfb(anzeige, logisch, skala)
{
    const QString name = QStringLiteral("tintaro-mutter");
    const QString nummer = laufzeit + QStringLiteral("/mutter.pid");
    // A copy, so that mutter opens its window on the Xvfb while the changes below stay out of the
    // environment xdotool runs with.
    QProcessEnvironment u = xvfb_;
    u.insert(QStringLiteral("XDG_RUNTIME_DIR"), laufzeit);
    // Its settings and caches stay in the session's folder.
    u.insert(QStringLiteral("HOME"), laufzeit);
    u.insert(QStringLiteral("XDG_CONFIG_HOME"), laufzeit + QStringLiteral("/.config"));
    u.insert(QStringLiteral("XDG_DATA_HOME"), laufzeit + QStringLiteral("/.local/share"));
    u.insert(QStringLiteral("XDG_CACHE_HOME"), laufzeit + QStringLiteral("/.cache"));
    // Settings live in memory: they start from the defaults and leave the user's stored ones
    // alone.
    u.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    // The mode is in device pixels and the scale is given apart: 1024x768 at scale 2 becomes
    // "2048x1536" and "2".
    const QSize geraet = Ausgabe();
    u.insert(QStringLiteral("MUTTER_DEBUG_DUMMY_MODE_SPECS"),
             QStringLiteral("%1x%2").arg(geraet.width()).arg(geraet.height()));
    u.insert(QStringLiteral("MUTTER_DEBUG_DUMMY_MONITOR_SCALES"), QString::number(skala));
    prozess_.setProcessEnvironment(u);
    // Both channels end up in protokoll_, where the loop below looks for the X display's name.
    prozess_.setProcessChannelMode(QProcess::MergedChannels);
    // mutter's own number is written down, since dbus-run-session passes no
    // signal on.
    QStringList argumente{QStringLiteral("--"),
                          QStringLiteral("sh"),
                          QStringLiteral("-c"),
                          QStringLiteral("echo $$ > \"$1\"; shift; exec mutter \"$@\""),
                          QStringLiteral("sh"),
                          nummer,
                          QStringLiteral("--wayland"),
                          QStringLiteral("--nested"),
                          QStringLiteral("--wayland-display=") + name};
    if (!xwayland)
        argumente << QStringLiteral("--no-x11");
    prozess_.start(QStringLiteral("dbus-run-session"), argumente);
    if (!prozess_.waitForStarted(5000))
        return;

    // Ready when the socket is there, mutter's window exists and (with
    // XWayland) it has named the X display and left its authority file.
    const QDeadlineTimer frist(30000);
    const QRegularExpression xAnzeige(QStringLiteral("Using public X11 display (:\\d+)"));
    bool bereit = false;
    // Ends early when the process dies, instead of using up the 30 seconds.
    while (!frist.hasExpired() && prozess_.state() == QProcess::Running && !bereit) {
        ProtokollLesen();
        // The shell writes its own number and then becomes mutter through exec, so the number
        // stays right. While the file is missing or still empty, mutter_ remains 0 and the next
        // round reads it again.
        if (mutter_ == 0) {
            QFile f(nummer);
            if (f.open(QIODevice::ReadOnly))
                mutter_ = f.readAll().trimmed().toLongLong();
        }
        // Searches the whole log each round, as the message may arrive in pieces across two reads.
        if (xwayland && xanzeige_.isEmpty())
            xanzeige_ = xAnzeige.match(QString::fromLocal8Bit(protokoll_)).captured(1);
        if (xwayland && autoritaet_.isEmpty()) {
            // The file's name starts with a dot, so it is listed only with QDir::Hidden.
            const QStringList dateien =
                QDir(laufzeit).entryList({QStringLiteral(".mutter-Xwaylandauth.*")}, QDir::Files | QDir::Hidden);
            if (!dateien.isEmpty())
                autoritaet_ = laufzeit + u'/' + dateien.first();
        }
        // The quote at the end closes the title in xwininfo's line, so a window whose title merely
        // begins with "mutter" does not match.
        if (fenster_.isEmpty())
            FensterFinden(QStringLiteral("mutter\""));
        bereit = QFile::exists(laufzeit + u'/' + name) && !fenster_.isEmpty()
            && (!xwayland || (!xanzeige_.isEmpty() && !autoritaet_.isEmpty()));
    }
    if (bereit && HintergrundAbwarten())
        sockel_ = name;
}

Mutter::~Mutter()
{
    // The check matters: kill with 0 would signal the test's whole process group. Once mutter has
    // ended, dbus-run-session ends by itself, which the wait below looks for.
    if (mutter_ > 0)
        kill(static_cast<pid_t>(mutter_), SIGTERM);
    if (!prozess_.waitForFinished(5000)) {
        if (mutter_ > 0)
            kill(static_cast<pid_t>(mutter_), SIGKILL);
        prozess_.kill();
    }
    prozess_.waitForFinished(1000);
}

QStringList Mutter::Umgebung() const
{
    // Stays empty without XWayland, and then programs get no XAUTHORITY entry from here.
    if (autoritaet_.isEmpty())
        return {};
    return {QStringLiteral("XAUTHORITY=") + autoritaet_};
}
