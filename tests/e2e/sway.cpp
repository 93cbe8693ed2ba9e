// SPDX-License-Identifier: GPL-3.0-or-later
#include "sway.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QVector>

#include <array>

#include <pwd.h>
#include <unistd.h>

#ifndef TINTARO_ZEIGERGERAET
#error "TINTARO_ZEIGERGERAET must name the virtual pointer"
#endif

namespace {

const char* Wegwerfnutzer = "tintaro-e2e";

// The uid and gid are copied out at once because getpwnam() returns a pointer into static storage
// that a later lookup may overwrite. A failed lookup and an unknown name both give nullopt.
std::optional<Konto> KontoVon(const char* name)
{
    const passwd* p = getpwnam(name);
    if (!p)
        return std::nullopt;
    return Konto{p->pw_uid, p->pw_gid};
}

// Root: a system user without home or login, made once for every run.
// Another test may be making it at the same moment.
std::optional<Konto> DesktopKonto(QByteArray& protokoll)
{
    // Without root no account can be made or switched to, so nullopt here only means that the
    // caller's own user is used.
    if (geteuid() != 0)
        return std::nullopt;
    const QDeadlineTimer frist(10000);
    while (!frist.hasExpired()) {
        if (auto konto = KontoVon(Wegwerfnutzer))
            return konto;
        QProcess anlegen;
        anlegen.setProcessChannelMode(QProcess::MergedChannels);
        anlegen.start(QStringLiteral("useradd"),
                      {QStringLiteral("--system"), QStringLiteral("--user-group"),
                       QStringLiteral("--no-create-home"), QStringLiteral("--home-dir"),
                       QStringLiteral("/nonexistent"), QStringLiteral("--shell"),
                       QStringLiteral("/usr/sbin/nologin"), QString::fromLatin1(Wegwerfnutzer)});
        anlegen.waitForFinished(10000);
        protokoll += anlegen.readAll();
        // Success is not returned directly: the next round looks the account up to get its ids. A
        // failure may mean that another test was quicker, so after a pause the lookup runs again,
        // until 10 s are over.
        if (anlegen.exitStatus() == QProcess::NormalExit && anlegen.exitCode() == 0)
            continue;
        QThread::msleep(200);
    }
    return std::nullopt;
}

// xdotool's key syntax ("ctrl+a", "shift+Home", "Return") as wtype's
// arguments: modifiers held around the last key; a modifier alone is
// pressed as its left key.
QStringList WtypeTasten(const QString& tasten)
{
    // Columns: the name in xdotool's syntax, the name wtype takes for -M and -m, and the key to
    // press when the modifier stands alone.
    static const QVector<std::array<const char*, 3>> modifikatoren{{"ctrl", "ctrl", "Control_L"},
                                                                   {"shift", "shift", "Shift_L"},
                                                                   {"alt", "alt", "Alt_L"},
                                                                   {"super", "logo", "Super_L"}};
    // An empty result means the name is no modifier; that is how "Return" alone gets through
    // unchanged below.
    auto finden = [](const QString& name, int spalte) -> QString {
        for (const auto& m : modifikatoren)
            if (name.compare(QLatin1String(m[0]), Qt::CaseInsensitive) == 0)
                return QString::fromLatin1(m[spalte]);
        return {};
    };
    const QStringList teile = tasten.split(u'+');
    QStringList argumente;
    // "ctrl+shift+a" becomes -M ctrl -M shift -k a -m shift -m ctrl: pressed in the order written,
    // released in reverse. "shift" alone skips both loops and becomes -k Shift_L.
    for (int i = 0; i + 1 < teile.size(); ++i)
        argumente << QStringLiteral("-M") << finden(teile[i], 1);
    const QString allein = teile.size() == 1 ? finden(teile.last(), 2) : QString();
    argumente << QStringLiteral("-k") << (allein.isEmpty() ? teile.last() : allein);
    for (int i = teile.size() - 2; i >= 0; --i)
        argumente << QStringLiteral("-m") << finden(teile[i], 1);
    return argumente;
}

} // namespace

// Writes sway's configuration and a start script, runs sway headless, waits for the script to
// report the sockets, then starts the virtual pointer. sockel_ is set last, so each early return
// leaves it unset.
Sway::Sway(const QString& laufzeit, QSize logisch, int skala, bool xwayland) : Kompositor(logisch, skala)
{
    konto_ = DesktopKonto(protokoll_);
    if (geteuid() == 0 && !konto_) {
        protokoll_ += "no user to run sway as (sway refuses root)\n";
        return;
    }
    const QString bereit = laufzeit + QStringLiteral("/sway-bereit");
    const QString skript = laufzeit + QStringLiteral("/sway-bereit.sh");
    const QString einstellungen = laufzeit + QStringLiteral("/sway.conf");
    // sway takes the resolution before scaling: 1024 × 768 logical pixels at scale 2 need an
    // output of 2048 × 1536.
    const QSize geraet = Ausgabe();
    QFile konf(einstellungen);
    QFile sk(skript);
    if (!konf.open(QIODevice::WriteOnly) || !sk.open(QIODevice::WriteOnly))
        return;
    // Once sway runs, the script tells its sockets and XWayland's display.
    konf.write(QStringLiteral("output HEADLESS-1 resolution %1x%2 scale %3\n"
                              "output * bg #3a6ea5 solid_color\n"
                              "xwayland %4\n"
                              "exec %5\n")
                   .arg(geraet.width())
                   .arg(geraet.height())
                   .arg(skala)
                   .arg(xwayland ? QStringLiteral("enable") : QStringLiteral("disable"), skript)
                   .toUtf8());
    konf.close();
    // $0 is the script's own path, so the lines go to sway-bereit.sh.tmp and are then renamed to
    // sway-bereit, the name polled below. The rename makes the file appear complete, never half
    // written.
    sk.write("#!/bin/sh\n"
             "printf '%s\\n' \"$WAYLAND_DISPLAY\" \"$SWAYSOCK\" \"$DISPLAY\" > \"$0.tmp\"\n"
             "mv \"$0.tmp\" \"${0%.sh}\"\n");
    // Closed before sway starts: buffered text must be on disk, and Linux refuses to execute a
    // file still open for writing.
    sk.close();
    sk.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Uebergeben(laufzeit);

    QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
    // The surrounding session's displays must not leak in, or sway and its clients could connect
    // there instead.
    for (const char* weg : {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "SWAYSOCK"})
        u.remove(QString::fromLatin1(weg));
    u.insert(QStringLiteral("XDG_RUNTIME_DIR"), laufzeit);
    u.insert(QStringLiteral("HOME"), laufzeit);
    // No GPU, monitor or input device is needed: the output exists in memory, pixman draws in
    // software, and wlroots accepts having no input devices.
    u.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    u.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    u.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    prozess_.setProcessEnvironment(u);
    prozess_.setProcessChannelMode(QProcess::MergedChannels);
    // A command prefix, empty when sway can be started directly. Otherwise its first word is the
    // program and sway's command line follows its remaining words.
    const QStringList vorne = AlsBenutzer();
    const QStringList befehl{QStringLiteral("sway"), QStringLiteral("-c"), einstellungen};
    if (vorne.isEmpty())
        prozess_.start(befehl.first(), befehl.mid(1));
    else
        prozess_.start(vorne.first(), vorne.mid(1) + befehl);
    if (!prozess_.waitForStarted(5000))
        return;

    QStringList zeilen;
    const QDeadlineTimer frist(20000);
    // Three newline-terminated lines split into four parts, so fewer than three means the file is
    // not there yet. Without XWayland the third line may be empty but still counts. The loop also
    // ends when sway exits.
    while (!frist.hasExpired() && prozess_.state() == QProcess::Running && zeilen.size() < 3) {
        ProtokollLesen();
        QFile f(bereit);
        if (f.open(QIODevice::ReadOnly))
            zeilen = QString::fromLocal8Bit(f.readAll()).split(u'\n');
    }
    if (zeilen.size() < 3)
        return;
    ipc_ = zeilen[1];
    if (xwayland)
        xanzeige_ = zeilen[2];
    // The environment for grim, swaymsg, wtype and the pointer: sway's own plus the two sockets
    // just learned.
    desktop_ = u;
    desktop_.insert(QStringLiteral("WAYLAND_DISPLAY"), zeilen[0]);
    desktop_.insert(QStringLiteral("SWAYSOCK"), ipc_);

    zeiger_.setProcessEnvironment(desktop_);
    // Only stderr is passed on to the test's output; stdout stays readable for the "bereit" line
    // awaited below.
    zeiger_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (vorne.isEmpty())
        zeiger_.start(QStringLiteral(TINTARO_ZEIGERGERAET), {});
    else
        zeiger_.start(vorne.first(), vorne.mid(1) + QStringList{QStringLiteral(TINTARO_ZEIGERGERAET)});
    if (!zeiger_.waitForStarted(5000) || !zeiger_.waitForReadyRead(5000)
        || !zeiger_.readLine().startsWith("bereit"))
        return;
    if (HintergrundAbwarten())
        sockel_ = zeilen[0];
}

Sway::~Sway()
{
    // The pointer goes first, while its compositor still runs: closing its stdin signals the end,
    // and kill() follows after 2 s. sway then gets SIGTERM and 5 s. The waits after kill() collect
    // the ended processes.
    zeiger_.closeWriteChannel();
    if (!zeiger_.waitForFinished(2000))
        zeiger_.kill();
    zeiger_.waitForFinished(1000);
    prozess_.terminate();
    if (!prozess_.waitForFinished(5000))
        prozess_.kill();
    prozess_.waitForFinished(1000);
}

QStringList Sway::Umgebung() const
{
    return {QStringLiteral("SWAYSOCK=") + ipc_};
}

QImage Sway::Bildschirm()
{
    const QByteArray ppm = Ausfuehren(
        QStringLiteral("grim"), {QStringLiteral("-t"), QStringLiteral("ppm"), QStringLiteral("-")}, desktop_);
    // One fixed pixel format whatever the decoder yields; if grim delivers nothing, the result is
    // a null image.
    return QImage::fromData(ppm, "PPM").convertToFormat(QImage::Format_RGB32);
}

void Sway::Swaymsg(const QStringList& befehl)
{
    Ausfuehren(QStringLiteral("swaymsg"), befehl, desktop_);
}

// swaymsg places the pointer in the layout's logical pixels.
void Sway::Zeigen(QPoint punkt)
{
    // Integer division: at scale 2 the device point (301, 200) becomes (150, 100), so odd device
    // pixels cannot be hit exactly.
    Swaymsg({QStringLiteral("seat"), QStringLiteral("seat0"), QStringLiteral("cursor"), QStringLiteral("set"),
             QString::number(punkt.x() / skala_), QString::number(punkt.y() / skala_)});
}

void Sway::Maustaste(int taste, bool gedrueckt)
{
    // sway counts buttons as X11 and xdotool do: 1 left, 2 middle, 3 right.
    Swaymsg({QStringLiteral("seat"), QStringLiteral("seat0"), QStringLiteral("cursor"),
             gedrueckt ? QStringLiteral("press") : QStringLiteral("release"),
             QStringLiteral("button%1").arg(taste)});
}

void Sway::Klicken(int taste)
{
    Maustaste(taste, true);
    Maustaste(taste, false);
}

void Sway::Tasten(const QString& tasten)
{
    Ausfuehren(QStringLiteral("wtype"), WtypeTasten(tasten), desktop_);
}

void Sway::Schreiben(const QString& text)
{
    // -d 30 leaves 30 ms between keystrokes.
    Ausfuehren(QStringLiteral("wtype"), {QStringLiteral("-d"), QStringLiteral("30"), text}, desktop_);
}
