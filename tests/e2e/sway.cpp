// SPDX-License-Identifier: GPL-3.0-or-later
#include "sway.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QVector>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include <pwd.h>
#include <unistd.h>

#ifndef TINTARO_ZEIGERGERAET
#error "TINTARO_ZEIGERGERAET must name the virtual pointer"
#endif

namespace {

// The lookup and useradd share this name, so a run finds the account that an earlier one left
// behind.
const char* Wegwerfnutzer = "tintaro-e2e";

// getpwnam returns a pointer into storage that its next call may overwrite, so the two ids are
// copied out at once. An unknown name and a failed lookup both end as nullopt.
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
    // Empty here means that no other user is needed, while empty after the deadline means failure.
    // The constructor tells the two apart by asking for the effective user id again.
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
        // Success leads back to the lookup at once, because only that yields the ids. After a
        // failure, such as losing the race for the name, the next round looks again 200 ms later
        // and may find the other test's account.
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
    // The columns are xdotool's name, wtype's modifier name for -M and -m, and the key to press
    // when the modifier stands alone.
    static const QVector<std::array<const char*, 3>> modifikatoren{{"ctrl", "ctrl", "Control_L"},
                                                                   {"shift", "shift", "Shift_L"},
                                                                   {"alt", "alt", "Alt_L"},
                                                                   {"super", "logo", "Super_L"}};
    auto finden = [](const QString& name, int spalte) -> QString {
        for (const auto& m : modifikatoren)
            if (name.compare(QLatin1String(m[0]), Qt::CaseInsensitive) == 0)
                return QString::fromLatin1(m[spalte]);
        return {};
    };
    const QStringList teile = tasten.split(u'+');
    QStringList argumente;
    // Modifiers are released in the reverse order of pressing: "ctrl+shift+a" becomes -M ctrl -M
    // shift -k a -m shift -m ctrl.
    for (int i = 0; i + 1 < teile.size(); ++i)
        argumente << QStringLiteral("-M") << finden(teile[i], 1);
    const QString allein = teile.size() == 1 ? finden(teile.last(), 2) : QString();
    argumente << QStringLiteral("-k") << (allein.isEmpty() ? teile.last() : allein);
    for (int i = teile.size() - 2; i >= 0; --i)
        argumente << QStringLiteral("-m") << finden(teile[i], 1);
    return argumente;
}

// The same keys as the modifier mask of the standard keymap and the evdev
// codes the keyboard presses, modifiers first; none for a key not listed.
std::optional<std::pair<int, QVector<int>>> EvdevTasten(const QString& tasten)
{
    // Each pair holds the modifier's mask bit, then the code of its key.
    static const QVector<std::pair<const char*, std::array<int, 2>>> modifikatoren{
        {"shift", {1, 42}}, {"ctrl", {4, 29}}, {"alt", {8, 56}}, {"super", {64, 125}}};
    static const QVector<std::pair<const char*, int>> namen{
        {"Escape", 1}, {"BackSpace", 14}, {"Tab", 15},     {"Return", 28},  {"space", 57},
        {"F10", 68},   {"Home", 102},     {"Up", 103},     {"Left", 105},   {"Right", 106},
        {"End", 107},  {"Down", 108},     {"Insert", 110}, {"Delete", 111}, {"Menu", 127}};
    // Letters stand in keyboard order, not alphabetical, because evdev codes run on within a row.
    // A letter's place in its row is thus its distance from the row's first code.
    static const char* Buchstaben = "qwertyuiop"
                                    "asdfghjkl"
                                    "zxcvbnm";
    static const int Reihen[] = {16, 30, 44}; // evdev codes of q, a and z
    const QStringList teile = tasten.split(u'+');
    int maske = 0;
    QVector<int> codes;
    // Each part before the last must be a modifier. Something like "a+b" gives nullopt, and Tasten
    // then turns to wtype.
    for (int i = 0; i + 1 < teile.size(); ++i) {
        const auto m = std::find_if(modifikatoren.begin(), modifikatoren.end(), [&](const auto& e) {
            return teile[i].compare(QLatin1String(e.first), Qt::CaseInsensitive) == 0;
        });
        if (m == modifikatoren.end())
            return std::nullopt;
        // "ctrl+shift+a" collects the mask 4 | 1 = 5 and the codes 29, 42 and, from the last part,
        // 30.
        maske |= m->second[0];
        codes << m->second[1];
    }
    const QString taste = teile.last();
    const auto allein = std::find_if(modifikatoren.begin(), modifikatoren.end(), [&](const auto& e) {
        return taste.compare(QLatin1String(e.first), Qt::CaseInsensitive) == 0;
    });
    const auto n =
        std::find_if(namen.begin(), namen.end(), [&](const auto& e) { return taste == QLatin1String(e.first); });
    // A modifier as the last part is pressed like an ordinary key and adds no mask bit: "shift"
    // gives mask 0 and the code 42.
    if (allein != modifikatoren.end()) {
        codes << allein->second[1];
    } else if (n != namen.end()) {
        codes << n->second;
    } else if (taste.size() == 1 && taste[0].isDigit()) {
        // The digit row starts with 1 at code 2 and ends with 0 after the 9, so "1" gives 2, "9"
        // gives 10 and "0" gives 11.
        codes << (taste[0] == u'0' ? 11 : 1 + taste[0].digitValue());
    } else if (taste.size() == 1 && taste[0] >= u'a' && taste[0] <= u'z') {
        // The string holds all 26 letters and the branch admits only a to z, so strchr finds a
        // match. Capitals fall through to nullopt.
        const int stelle = int(std::strchr(Buchstaben, taste[0].toLatin1()) - Buchstaben);
        const int reihe = stelle < 10 ? 0 : stelle < 19 ? 1 : 2;
        // Takes off the letters of the rows above: "x" is at index 20, in the third row, and gives
        // 44 + 20 - 19 = 45.
        codes << Reihen[reihe] + stelle - (reihe == 0 ? 0 : reihe == 1 ? 10 : 19);
    } else {
        return std::nullopt;
    }
    return std::make_pair(maske, codes);
}

} // namespace

// Callers give the size in logical pixels, while an output's mode is in device pixels: 640 × 480
// at scale 2 becomes a mode of 1280 × 960. The colour must stay equal to Hintergrund in
// sitzung_wayland.cpp, by which RahmenGroesse and MeldungSichtbar tell windows from the desktop.
Sway::Sway(const QString& laufzeit, QSize logisch, int skala, bool xwayland)
    : Sway(laufzeit, {SwayAusgabe{QPoint(0, 0), logisch * skala, skala, QColor(0x3a, 0x6e, 0xa5), QImage()}},
           xwayland, false)
{}

// The base class gets the first output's logical size and its scale. For an empty list value(0)
// supplies a default entry, and qMax keeps a scale of 0 out of the division; sway is then not
// started.
Sway::Sway(const QString& laufzeit, const QVector<SwayAusgabe>& ausgaben, bool xwayland, bool tastatur)
    : Kompositor(ausgaben.value(0).modus / qMax(1, ausgaben.value(0).skala), qMax(1, ausgaben.value(0).skala)),
      ausgaben_(ausgaben), tastatur_(tastatur)
{
    konto_ = DesktopKonto(protokoll_);
    if (geteuid() == 0 && !konto_) {
        protokoll_ += "no user to run sway as (sway refuses root)\n";
        return;
    }
    if (!ausgaben_.isEmpty())
        Starten(laufzeit, xwayland);
}

// Writes sway's configuration and a script, starts sway, and waits until the script has reported
// the sockets. Then it starts the pointer program and waits for the backgrounds. Each failure
// returns early and leaves sockel_ unassigned.
void Sway::Starten(const QString& laufzeit, bool xwayland)
{
    // The script finds this file by cutting ".sh" off its own path, so the two names must differ
    // in just that ending.
    const QString bereit = laufzeit + QStringLiteral("/sway-bereit");
    const QString skript = laufzeit + QStringLiteral("/sway-bereit.sh");
    const QString einstellungen = laufzeit + QStringLiteral("/sway.conf");
    QFile konf(einstellungen);
    QFile sk(skript);
    if (!konf.open(QIODevice::WriteOnly) || !sk.open(QIODevice::WriteOnly))
        return;
    QString ausgaben;
    for (int i = 0; i < ausgaben_.size(); ++i) {
        const SwayAusgabe& a = ausgaben_[i];
        // wlroots numbers its headless outputs from 1, the list counts from 0. AusgabeBild and
        // AusgabeFokussieren add the same 1.
        const QString name = QStringLiteral("HEADLESS-%1").arg(i + 1);
        // The resolution is in device pixels, the position in the layout's logical ones; ZeigenAuf
        // reckons with the same units.
        ausgaben += QStringLiteral("output %1 resolution %2x%3 scale %4 position %5 %6\n")
                        .arg(name)
                        .arg(a.modus.width())
                        .arg(a.modus.height())
                        .arg(a.skala)
                        .arg(a.ort.x())
                        .arg(a.ort.y());
        if (a.bild.isNull()) {
            ausgaben += QStringLiteral("output %1 bg %2 solid_color\n").arg(name, a.farbe.name());
            continue;
        }
        // swaybg draws an image of the output's device size unscaled.
        const QString datei = laufzeit + QStringLiteral("/hintergrund-%1.png").arg(i + 1);
        if (!a.bild.save(datei, "PNG"))
            return;
        ausgaben += QStringLiteral("output %1 bg %2 center\n").arg(name, datei);
    }
    // The pointer's way to another output leaves the keys where they are,
    // and the focus going to another output leaves the pointer where it is
    // (sway would put it in that output's middle): both move only when the
    // test moves them.
    if (ausgaben_.size() > 1)
        ausgaben += QStringLiteral("focus_follows_mouse no\nmouse_warping none\n");
    // Once sway runs, the script tells its sockets and XWayland's display.
    konf.write(QStringLiteral("%1"
                              "xwayland %2\n"
                              "exec %3\n")
                   .arg(ausgaben, xwayland ? QStringLiteral("enable") : QStringLiteral("disable"), skript)
                   .toUtf8());
    konf.close();
    // Three lines are written to a temporary name and then renamed, so the waiting loop below
    // can't read a half-written file. An unset DISPLAY still gives its own, empty line.
    sk.write("#!/bin/sh\n"
             "printf '%s\\n' \"$WAYLAND_DISPLAY\" \"$SWAYSOCK\" \"$DISPLAY\" > \"$0.tmp\"\n"
             "mv \"$0.tmp\" \"${0%.sh}\"\n");
    // Closing writes out what is buffered, and Linux refuses to execute a file that is still open
    // for writing.
    sk.close();
    // Only the owner may run the script, so it has to belong to the user sway runs as.
    sk.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Uebergeben(laufzeit);

    // Programs started in sway must not reach the desktop around the test. An inherited DISPLAY
    // could also pass for XWayland's in the check further down.
    QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
    for (const char* weg : {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "SWAYSOCK"})
        u.remove(QString::fromLatin1(weg));
    u.insert(QStringLiteral("XDG_RUNTIME_DIR"), laufzeit);
    u.insert(QStringLiteral("HOME"), laufzeit);
    // The headless backend needs no screen and pixman draws without a GPU. The third variable lets
    // wlroots start without any input device.
    u.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    u.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    u.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    // All outputs exist from the start, before any client asks for them.
    u.insert(QStringLiteral("WLR_HEADLESS_OUTPUTS"), QString::number(ausgaben_.size()));
    prozess_.setProcessEnvironment(u);
    prozess_.setProcessChannelMode(QProcess::MergedChannels);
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
    // The finished file splits into four parts, the last one empty, after its final newline. Fewer
    // than three mean it isn't there yet; a sway that has ended stops the wait early.
    while (!frist.hasExpired() && prozess_.state() == QProcess::Running && zeilen.size() < 3) {
        ProtokollLesen();
        QFile f(bereit);
        if (f.open(QIODevice::ReadOnly))
            zeilen = QString::fromLocal8Bit(f.readAll()).split(u'\n');
    }
    if (zeilen.size() < 3)
        return;
    ipc_ = zeilen[1];
    if (xwayland) {
        // sway runs on without XWayland when it cannot start it.
        xanzeige_ = zeilen[2];
        if (xanzeige_.isEmpty()) {
            ProtokollLesen();
            protokoll_ += "sway gave its programs no DISPLAY: no XWayland\n";
            return;
        }
    }
    // grim, swaymsg and wtype run in this environment, so it must be complete before the first
    // screenshot. DISPLAY stays out of it, even with XWayland.
    desktop_ = u;
    desktop_.insert(QStringLiteral("WAYLAND_DISPLAY"), zeilen[0]);
    desktop_.insert(QStringLiteral("SWAYSOCK"), ipc_);

    zeiger_.setProcessEnvironment(desktop_);
    // The program's standard output carries its answers, "bereit" and "ok". Merging the error
    // output into it would mix messages with the lines read here and in GeraetTippen.
    zeiger_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList geraet{QStringLiteral(TINTARO_ZEIGERGERAET)};
    if (tastatur_)
        geraet << QStringLiteral("tastatur");
    if (vorne.isEmpty())
        zeiger_.start(geraet.first(), geraet.mid(1));
    else
        zeiger_.start(vorne.first(), vorne.mid(1) + geraet);
    if (!zeiger_.waitForStarted(5000) || !zeiger_.waitForReadyRead(5000)
        || !zeiger_.readLine().startsWith("bereit"))
        return;
    if (!HintergrundAbwarten())
        return;
    // Every output has its background, the first one is looked at above.
    const QDeadlineTimer alle(15000);
    // A centre pixel that is black counts as not yet drawn, as does a failed screenshot. A
    // background with a black centre would therefore run into the deadline, which all outputs
    // share.
    for (int i = 1; i < ausgaben_.size(); ++i)
        for (;;) {
            const QImage bild = AusgabeBild(i);
            if (!bild.isNull() && (bild.pixel(bild.width() / 2, bild.height() / 2) & 0xffffff) != 0)
                break;
            if (alle.hasExpired())
                return;
            QThread::msleep(100);
        }
    // Assigned last, so a set socket means that sway, the pointer program and all backgrounds are
    // ready.
    sockel_ = zeilen[0];
}

Sway::~Sway()
{
    // The pointer program works inside sway, so it goes first: its input is closed, and it is
    // killed if it hasn't ended after 2 s. For a process that never started, waitForFinished
    // returns at once.
    zeiger_.closeWriteChannel();
    if (!zeiger_.waitForFinished(2000))
        zeiger_.kill();
    zeiger_.waitForFinished(1000);
    prozess_.terminate();
    if (!prozess_.waitForFinished(5000))
        prozess_.kill();
    prozess_.waitForFinished(1000);
}

// DesktopUmgebung adds this to WAYLAND_DISPLAY and DISPLAY, which it sets itself.
QStringList Sway::Umgebung() const
{
    return {QStringLiteral("SWAYSOCK=") + ipc_};
}

QImage Sway::Bildschirm()
{
    return AusgabeBild(0);
}

// grim writes the picture to its standard output. A number outside the list, or output that is no
// PPM, gives a null image, which callers have to check for.
QImage Sway::AusgabeBild(int ausgabe)
{
    if (ausgabe < 0 || ausgabe >= ausgaben_.size())
        return {};
    const QByteArray ppm = Ausfuehren(QStringLiteral("grim"),
                                      {QStringLiteral("-t"), QStringLiteral("ppm"), QStringLiteral("-o"),
                                       QStringLiteral("HEADLESS-%1").arg(ausgabe + 1), QStringLiteral("-")},
                                      desktop_);
    return QImage::fromData(ppm, "PPM").convertToFormat(QImage::Format_RGB32);
}

void Sway::Swaymsg(const QStringList& befehl)
{
    Ausfuehren(QStringLiteral("swaymsg"), befehl, desktop_);
}

void Sway::Zeigen(QPoint punkt)
{
    ZeigenAuf(0, punkt);
}

// swaymsg places the pointer in the layout's logical pixels, fractions
// too: the middle of the device pixel, which no rounding moves off it.
void Sway::ZeigenAuf(int ausgabe, QPoint punkt)
{
    // The index isn't checked here, so it must name an existing output.
    const SwayAusgabe& a = ausgaben_[ausgabe];
    // At scale 2 on an output at x = 100, device pixel 5 covers 102.5 to 103 and is aimed at as
    // 102.75.
    const double x = a.ort.x() + (punkt.x() + 0.5) / a.skala;
    const double y = a.ort.y() + (punkt.y() + 0.5) / a.skala;
    Swaymsg({QStringLiteral("seat"), QStringLiteral("seat0"), QStringLiteral("cursor"), QStringLiteral("set"),
             QString::number(x, 'f', 3), QString::number(y, 'f', 3)});
}

// Moves relative to where the pointer is, in logical pixels; ZeigenAuf takes device pixels of one
// output.
void Sway::ZeigerSchieben(QPoint logisch)
{
    Swaymsg({QStringLiteral("seat"), QStringLiteral("seat0"), QStringLiteral("cursor"), QStringLiteral("move"),
             QString::number(logisch.x()), QString::number(logisch.y())});
}

void Sway::AusgabeFokussieren(int ausgabe)
{
    Swaymsg({QStringLiteral("focus"), QStringLiteral("output"), QStringLiteral("HEADLESS-%1").arg(ausgabe + 1)});
}

// Press and release are separate commands, so a caller can move the pointer between them and drag.
void Sway::Maustaste(int taste, bool gedrueckt)
{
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
    // wtype steps in when there is no keyboard device or EvdevTasten doesn't know the key.
    if (!GeraetTippen(tasten))
        Ausfuehren(QStringLiteral("wtype"), WtypeTasten(tasten), desktop_);
}

// Sends one line and waits for its answer: "ctrl+a" goes out as "tasten 4 29 30". Reading the "ok"
// each time keeps requests and answers paired, and on return the program has confirmed the keys.
bool Sway::GeraetTippen(const QString& tasten)
{
    if (!tastatur_ || zeiger_.state() != QProcess::Running)
        return false;
    const auto codes = EvdevTasten(tasten);
    if (!codes)
        return false;
    QByteArray zeile = "tasten " + QByteArray::number(codes->first);
    for (const int code : codes->second)
        zeile += ' ' + QByteArray::number(code);
    zeiger_.write(zeile + '\n');
    if (!zeiger_.waitForBytesWritten(5000))
        return false;
    // The answer may be buffered already, and waitForReadyRead waits only for new data, so
    // canReadLine is asked first. The 10 s apply to each wait, not to the whole answer.
    while (!zeiger_.canReadLine())
        if (!zeiger_.waitForReadyRead(10000))
            return false;
    return zeiger_.readLine().startsWith("ok");
}

void Sway::Schreiben(const QString& text)
{
    // Text goes through wtype even with a keyboard device, since EvdevTasten knows only single
    // listed keys. The option -d 30 leaves 30 ms between keystrokes.
    Ausfuehren(QStringLiteral("wtype"), {QStringLiteral("-d"), QStringLiteral("30"), text}, desktop_);
}
