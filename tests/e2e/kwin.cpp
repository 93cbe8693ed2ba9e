// SPDX-License-Identifier: GPL-3.0-or-later
#include "kwin.h"

#include "privatbus.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QVariantMap>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#ifndef TINTARO_KWINEINGABE
#error "TINTARO_KWINEINGABE must name the input driver for KWin"
#endif

namespace {

// Linux input codes of the keys by their X names, as xdotool's syntax
// writes them; and the characters typed here, on KWin's default US layout.
const QHash<QString, int>& Tastencodes()
{
    // Built once, on the first call, and shared by Tasten and Zeichentaste; a name that is not in
    // it yields 0 there, which both treat as unknown.
    static const QHash<QString, int> codes = [] {
        QHash<QString, int> c{{QStringLiteral("Escape"), 1},      {QStringLiteral("BackSpace"), 14},
                              {QStringLiteral("Tab"), 15},        {QStringLiteral("Return"), 28},
                              {QStringLiteral("ctrl"), 29},       {QStringLiteral("Control_L"), 29},
                              {QStringLiteral("shift"), 42},      {QStringLiteral("Shift_L"), 42},
                              {QStringLiteral("alt"), 56},        {QStringLiteral("Alt_L"), 56},
                              {QStringLiteral("space"), 57},      {QStringLiteral("Home"), 102},
                              {QStringLiteral("Up"), 103},        {QStringLiteral("Page_Up"), 104},
                              {QStringLiteral("Left"), 105},      {QStringLiteral("Right"), 106},
                              {QStringLiteral("End"), 107},       {QStringLiteral("Down"), 108},
                              {QStringLiteral("Page_Down"), 109}, {QStringLiteral("Delete"), 111},
                              {QStringLiteral("super"), 125},     {QStringLiteral("Super_L"), 125},
                              {QStringLiteral("minus"), 12},      {QStringLiteral("comma"), 51},
                              {QStringLiteral("period"), 52}};
        // Keys that sit side by side in a row have consecutive codes, so a row needs only its
        // first one: "e" is at index 2 of the row that starts at 16 and gets 18, "0" is at index 9
        // of the first row and gets 11.
        const char* reihen[] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
        const int anfang[] = {2, 16, 30, 44};
        for (int r = 0; r < 4; ++r)
            for (int i = 0; reihen[r][i]; ++i)
                c.insert(QString(QLatin1Char(reihen[r][i])), anfang[r] + i);
        return c;
    }();
    return codes;
}

// A character as a key and whether Shift is held; code 0 when unknown.
std::pair<int, bool> Zeichentaste(QChar zeichen)
{
    // Characters whose key or Shift state the fallback below cannot work out. "#" is Shift with
    // the key of "3", hence code 4; "%" is Shift with "5", hence 6.
    static const QHash<QChar, std::pair<int, bool>> sonder{
        {u' ', {57, false}}, {u'#', {4, true}}, {u'-', {12, false}}, {u',', {51, false}},
        {u'.', {52, false}}, {u'%', {6, true}}, {u'(', {10, true}},  {u')', {11, true}}};
    if (sonder.contains(zeichen))
        return sonder.value(zeichen);
    // Letters are stored in lower case only, so "A" is looked up as "a" and comes back as {30,
    // true}; a digit is not upper case and needs no Shift.
    const int code = Tastencodes().value(QString(zeichen.toLower()), 0);
    return {code, zeichen.isUpper()};
}

int Knopf(int taste)
{
    // Callers count buttons as X does (1 left, 2 middle, 3 right), while the input driver takes
    // evdev codes; a number other than 2 or 3 becomes the left button.
    switch (taste) {
    case 2: return 0x112;  // BTN_MIDDLE
    case 3: return 0x111;  // BTN_RIGHT
    default: return 0x110; // BTN_LEFT
    }
}

// A launcher as KWin looks them up: by the first word of Exec, which it
// compares with the client's executable.
bool Starter(const QString& ordner, const QString& name, const QString& programm, const QString& schluessel)
{
    QFile datei(ordner + u'/' + name + QStringLiteral(".desktop"));
    if (!datei.open(QIODevice::WriteOnly))
        return false;
    // The arg call with three strings fills in all places in one pass, so a "%1" inside a path is
    // not replaced again. The key goes in as a complete "name=value" line.
    datei.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nNoDisplay=true\n%3\n")
                    .arg(name, programm, schluessel)
                    .toUtf8());
    return true;
}

// What /proc/PID/exe shows for a program at that path, which KWin compares.
QString Ausfuehrbar(const QString& pfad)
{
    // canonicalFilePath resolves symbolic links, as /proc does, but is empty for a path that does
    // not exist; the path is then used as given.
    const QString echt = QFileInfo(pfad).canonicalFilePath();
    return echt.isEmpty() ? pfad : echt;
}

} // namespace

// The steps build on each other: launchers, bus, KWin, input driver, background. A step that fails
// returns early and leaves sockel_ empty, so the caller must ask Laeuft() before using the object.
Kwin::Kwin(const QString& laufzeit, QSize logisch, int skala, bool xwayland, const QString& programm,
           bool bildschirmRecht)
    : Kompositor(logisch, skala)
{
    if (QStringLiteral(TINTARO_KWINEINGABE).isEmpty()) {
        protokoll_ += "no input driver for KWin was built (plasma-wayland-protocols missing)\n";
        return;
    }
    const QString heim = laufzeit + QStringLiteral("/kwin");
    const QString daten = heim + QStringLiteral("/daten");
    // KWin finds the launchers here because "daten" becomes its XDG_DATA_HOME below, and launchers
    // are looked up in the "applications" folder under it.
    const QString starter = daten + QStringLiteral("/applications");
    const QString busOrdner = heim + QStringLiteral("/bus");
    for (const QString& o :
         {starter, busOrdner, heim + QStringLiteral("/config"), heim + QStringLiteral("/cache")})
        QDir().mkpath(o);
    const QString schirm = QStringLiteral("X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2");
    // For the program under test only the folder is resolved and the file name is kept, unlike the
    // two launchers before it, where the whole path is resolved. Without bildschirmRecht no
    // launcher is written for it.
    if (!Starter(starter, QStringLiteral("tintaro-e2e-test"), Ausfuehrbar(QCoreApplication::applicationFilePath()),
                 schirm)
        || !Starter(starter, QStringLiteral("tintaro-e2e-eingabe"),
                    Ausfuehrbar(QStringLiteral(TINTARO_KWINEINGABE)),
                    QStringLiteral("X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input"))
        || (bildschirmRecht
            && !Starter(starter, QStringLiteral("tintaro"),
                        Ausfuehrbar(QFileInfo(programm).path()) + u'/' + QFileInfo(programm).fileName(), schirm)))
        return;

    // The bus has to run before KWin, whose environment carries its address; the screenshot calls
    // go over this same bus.
    bus_ = std::make_unique<PrivaterBus>(busOrdner);
    if (!bus_->Laeuft())
        return;
    // Qt keeps connections by name within the process, so the runtime folder in the name keeps two
    // desktops of one test apart.
    dbus_ = QDBusConnection::connectToBus(bus_->Adresse(), QStringLiteral("kwin-") + laufzeit);
    if (!dbus_.isConnected())
        return;

    // Once KWin runs (and its XWayland), it starts this script, which tells
    // the socket and the X display.
    const QString bereit = heim + QStringLiteral("/bereit");
    const QString skript = heim + QStringLiteral("/bereit.sh");
    QFile sk(skript);
    if (!sk.open(QIODevice::WriteOnly))
        return;
    // printf repeats its format, which gives one line for each of the two variables. The text goes
    // to a temporary file first and is then renamed to the script's path without ".sh", the file
    // "bereit", so that the loop below cannot read it half written.
    sk.write("#!/bin/sh\n"
             "printf '%s\\n' \"$WAYLAND_DISPLAY\" \"$DISPLAY\" > \"$0.tmp\"\n"
             "mv \"$0.tmp\" \"${0%.sh}\"\n");
    // Linux refuses to execute a file that is still open for writing, and closing also flushes the
    // text.
    sk.close();
    sk.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(QStringLiteral("/tmp/.X11-unix")); // XWayland's sockets

    QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
    // Whatever points to the desktop the test was started from must not reach KWin, nor the input
    // driver, which gets a copy of this environment.
    for (const char* weg : {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "LD_PRELOAD", "QT_QPA_PLATFORM",
                            "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP"})
        u.remove(QString::fromLatin1(weg));
    u.insert(QStringLiteral("XDG_RUNTIME_DIR"), laufzeit);
    u.insert(QStringLiteral("HOME"), heim);
    u.insert(QStringLiteral("XDG_CONFIG_HOME"), heim + QStringLiteral("/config"));
    u.insert(QStringLiteral("XDG_CACHE_HOME"), heim + QStringLiteral("/cache"));
    u.insert(QStringLiteral("XDG_DATA_HOME"), daten);
    u.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_->Adresse());
    // Its own platform plugin, not the one the test asks Qt for.
    u.insert(QStringLiteral("KWIN_FORCE_OWN_QPA"), QStringLiteral("1"));
    prozess_.setProcessEnvironment(u);
    prozess_.setProcessChannelMode(QProcess::MergedChannels);
    const QString name = QStringLiteral("tintaro-kwin");
    QStringList argumente{QStringLiteral("/usr/bin/kwin_wayland"),
                          QStringLiteral("--virtual"),
                          QStringLiteral("--width=%1").arg(logisch.width()),
                          QStringLiteral("--height=%1").arg(logisch.height()),
                          QStringLiteral("--scale=%1").arg(skala),
                          QStringLiteral("--socket=") + name,
                          QStringLiteral("--no-lockscreen")};
    if (xwayland)
        argumente << QStringLiteral("--xwayland");
    // What follows the options is the command KWin starts once it is ready, so the script comes
    // last.
    argumente << skript;
    prozess_.start(QStringLiteral("/lib64/ld-linux-x86-64.so.2"), argumente);
    if (!prozess_.waitForStarted(5000))
        return;

    QStringList zeilen;
    // One limit of 30 seconds covers both KWin's start and the wait for the input driver's first
    // line further down.
    const QDeadlineTimer frist(30000);
    // A finished file such as "tintaro-kwin\n:1\n" splits into three parts, the last one empty. An
    // empty file would give a single part, so the loop waits for two.
    while (!frist.hasExpired() && prozess_.state() == QProcess::Running && zeilen.size() < 2) {
        ProtokollLesen();
        QFile f(bereit);
        if (f.open(QIODevice::ReadOnly))
            zeilen = QString::fromLocal8Bit(f.readAll()).split(u'\n');
    }
    if (zeilen.size() < 2 || zeilen[0].isEmpty())
        return;
    if (xwayland)
        xanzeige_ = zeilen[1];

    QProcessEnvironment desktop = u;
    desktop.insert(QStringLiteral("WAYLAND_DISPLAY"), zeilen[0]);
    eingabe_.setProcessEnvironment(desktop);
    // Only the driver's errors go on to the test's own output; its standard output stays here,
    // since the answers are read from it.
    eingabe_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    eingabe_.start(QStringLiteral(TINTARO_KWINEINGABE), {});
    if (!eingabe_.waitForStarted(5000))
        return;
    // The driver prints "bereit" after it has painted the background. The line must be consumed
    // here, or Eingabe would take it for the answer to the first command.
    while (!eingabe_.canReadLine() && eingabe_.state() == QProcess::Running && !frist.hasExpired())
        eingabe_.waitForReadyRead(100);
    if (!eingabe_.readLine().startsWith("bereit"))
        return;
    // Set last of all, because a filled sockel_ is what Laeuft() reports as success.
    if (HintergrundAbwarten())
        sockel_ = zeilen[0];
}

Kwin::~Kwin()
{
    // End of input ends the driver's command loop, so it can leave while its compositor still
    // runs; KWin is stopped after it. This also runs after a constructor that returned early, when
    // either process may not have been started.
    eingabe_.closeWriteChannel();
    if (!eingabe_.waitForFinished(2000))
        eingabe_.kill();
    eingabe_.waitForFinished(1000);
    prozess_.terminate();
    if (!prozess_.waitForFinished(5000))
        prozess_.kill();
    prozess_.waitForFinished(1000);
    // The connection is closed here, before the members are destroyed and the private bus with
    // them.
    if (dbus_.isConnected())
        QDBusConnection::disconnectFromBus(dbus_.name());
}

QStringList Kwin::Umgebung() const
{
    return {QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + (bus_ ? bus_->Adresse() : QString())};
}

QImage Kwin::Aufnahme(const QString& methode, const QVariantList& argumente)
{
    int rohr[2];
    // With O_CLOEXEC no child process inherits the write end; an inherited copy would keep the
    // pipe open and the read below would never see its end.
    if (pipe2(rohr, O_CLOEXEC) != 0)
        return {};
    QDBusMessage anfrage =
        QDBusMessage::createMethodCall(QStringLiteral("org.kde.KWin"), QStringLiteral("/org/kde/KWin/ScreenShot2"),
                                       QStringLiteral("org.kde.KWin.ScreenShot2"), methode);
    QVariantList alle = argumente;
    alle << QVariantMap{{QStringLiteral("native-resolution"), true}, {QStringLiteral("include-cursor"), false}};
    {
        // The message holds a copy of the pipe's end: gone with it, so that
        // the read below sees the end of the image.
        alle << QVariant::fromValue(QDBusUnixFileDescriptor(rohr[1]));
        // QDBusUnixFileDescriptor made its own duplicate of the descriptor, so this one can go.
        close(rohr[1]);
        anfrage.setArguments(alle);
        alle.clear();
    }
    const QDBusMessage antwort = dbus_.call(anfrage, QDBus::Block, 15000);
    // Drops the last copy of the write end on this side. If it stayed open, a read after an
    // incomplete image would block instead of returning 0.
    anfrage = QDBusMessage();
    if (antwort.type() != QDBusMessage::ReplyMessage || antwort.arguments().isEmpty()) {
        protokoll_ += "ScreenShot2." + methode.toLatin1() + ": " + antwort.errorMessage().toLocal8Bit() + '\n';
        close(rohr[0]);
        return {};
    }
    const QVariantMap ergebnis = qdbus_cast<QVariantMap>(antwort.arguments().constFirst());
    const int breite = ergebnis.value(QStringLiteral("width")).toInt();
    const int hoehe = ergebnis.value(QStringLiteral("height")).toInt();
    const int zeile = ergebnis.value(QStringLiteral("stride")).toInt();
    const auto format = static_cast<QImage::Format>(ergebnis.value(QStringLiteral("format")).toInt());
    // The size is the stride times the height, since a line may be padded: a stride of 3200 with
    // 600 lines makes 1920000 bytes. The cast comes first so that the product is not computed in
    // int.
    QByteArray daten(qsizetype(zeile) * hoehe, Qt::Uninitialized);
    qsizetype gelesen = 0;
    // A pipe hands over an image in pieces, so this reads until the buffer is full. An interrupted
    // read is repeated; an error or an early end leaves gelesen short, and the result is then a
    // null image.
    while (gelesen < daten.size()) {
        const ssize_t n = read(rohr[0], daten.data() + gelesen, size_t(daten.size() - gelesen));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        gelesen += n;
    }
    close(rohr[0]);
    if (gelesen < daten.size() || breite <= 0 || hoehe <= 0)
        return {};
    const QImage bild(reinterpret_cast<const uchar*>(daten.constData()), breite, hoehe, zeile, format);
    return bild.convertToFormat(QImage::Format_RGB32);
}

QImage Kwin::Bildschirm()
{
    return Aufnahme(QStringLiteral("CaptureActiveScreen"), {});
}

// KWin takes an area in logical pixels and gives it in device pixels.
QImage Kwin::Ausschnitt(const QRect& bereich)
{
    if (!QRect(QPoint(0, 0), Ausgabe()).contains(bereich))
        return {};
    // The area is widened to whole logical pixels. At scale 2, device pixels 3 to 6 across become
    // logical pixels 1 to 3, because right() and bottom() are the last pixels inside.
    const QRect logisch(QPoint(bereich.left() / skala_, bereich.top() / skala_),
                        QPoint(bereich.right() / skala_, bereich.bottom() / skala_));
    const QImage bild = Aufnahme(QStringLiteral("CaptureArea"),
                                 {logisch.x(), logisch.y(), uint(logisch.width()), uint(logisch.height())});
    // Also catches a failed capture, whose null image has the size 0 x 0.
    if (bild.size() != logisch.size() * skala_)
        return {};
    // Cuts the widened edge off again: in the example the capture starts at device pixel 2, so the
    // copy starts at 1 and takes 4 of its 6 pixels.
    return bild.copy(QRect(bereich.topLeft() - logisch.topLeft() * skala_, bereich.size()));
}

bool Kwin::Eingabe(const QByteArray& befehl)
{
    if (eingabe_.state() != QProcess::Running)
        return false;
    // Each command gets exactly one line in answer, and waiting for it keeps the two in step. The
    // write only fills a buffer; the bytes go out while waitForReadyRead runs.
    eingabe_.write(befehl + '\n');
    const QDeadlineTimer frist(10000);
    while (!eingabe_.canReadLine()) {
        if (frist.hasExpired() || eingabe_.state() != QProcess::Running)
            return false;
        eingabe_.waitForReadyRead(100);
    }
    return eingabe_.readLine().trimmed() == "ok";
}

// KWin places the fake pointer in the desktop's logical pixels.
void Kwin::Zeigen(QPoint punkt)
{
    // Divided as double, so that odd device pixels stay reachable: 101 at scale 2 is sent as 50.5.
    Eingabe(QByteArrayLiteral("move ") + QByteArray::number(double(punkt.x()) / skala_) + ' '
            + QByteArray::number(double(punkt.y()) / skala_));
}

void Kwin::Maustaste(int taste, bool gedrueckt)
{
    // Maustaste(3, true) sends "press 273", the decimal form of 0x111.
    Eingabe((gedrueckt ? QByteArrayLiteral("press ") : QByteArrayLiteral("release "))
            + QByteArray::number(Knopf(taste)));
}

void Kwin::Klicken(int taste)
{
    Maustaste(taste, true);
    Maustaste(taste, false);
}

void Kwin::Taste(int code, bool unten)
{
    Eingabe(QByteArrayLiteral("key ") + QByteArray::number(code) + (unten ? " 1" : " 0"));
}

void Kwin::Tasten(const QString& tasten)
{
    // All names are resolved before a key goes down, so an unknown one ends the call with nothing
    // held.
    QList<int> codes;
    for (const QString& teil : tasten.split(u'+')) {
        const int code = Tastencodes().value(teil, 0);
        if (code == 0) {
            qWarning("no key code for %s", qPrintable(teil));
            return;
        }
        codes << code;
    }
    for (int code : codes)
        Taste(code, true);
    // Released in reverse order, as a hand would: "ctrl+a" sends 29 down, 30 down, 30 up, 29 up.
    for (auto c = codes.crbegin(); c != codes.crend(); ++c)
        Taste(*c, false);
}

void Kwin::Schreiben(const QString& text)
{
    for (QChar zeichen : text) {
        const auto [code, umschalt] = Zeichentaste(zeichen);
        if (code == 0) {
            qWarning("no key for %s", qPrintable(QString(zeichen)));
            // Unlike in Tasten, only the unknown character is left out; the rest of the text is
            // still typed.
            continue;
        }
        // Shift (42) is pressed and released around each character that needs it, so it never
        // carries over to the next one.
        if (umschalt)
            Taste(42, true);
        Taste(code, true);
        Taste(code, false);
        if (umschalt)
            Taste(42, false);
    }
}

bool Kwin::HintergrundFarbe(QRgb farbe)
{
    // The driver accepts exactly six hex digits, so the alpha byte is masked off and short numbers
    // are padded: 0xff00a0ff is sent as "00a0ff".
    return Eingabe(QByteArrayLiteral("colour ") + QByteArray::number(farbe & 0xffffff, 16).rightJustified(6, '0'));
}
