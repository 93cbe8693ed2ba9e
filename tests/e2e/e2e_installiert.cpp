// SPDX-License-Identifier: GPL-3.0-or-later
// The program as installed (cmake --install into the test's own folder, so
// a relocated install): each user's palettes in the user's configuration
// folder, started from an administrator's preset that stays as it was, and
// the clipboard keeper found in libexec with nothing on PATH.
#include "sitzung.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

#ifndef TINTARO_CMAKE
#error "TINTARO_CMAKE and TINTARO_BAUORDNER must name cmake and the build to install"
#endif

namespace {

const QPoint CFarbe1(7 + 15, 236 + 2 + 10);
const QPoint CFarbe5(7 + 71 + 15, 236 + 2 + 10);
const QPoint Speichern(236 + 42, 269 + 10);
const QPoint KopierenBeenden(203, 215);
const QPoint RotPfeilRechts(38 + 155 - 6, 80);

QByteArray Lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

bool Schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    return QDir().mkpath(QFileInfo(pfad).path()) && f.open(QIODevice::WriteOnly)
        && f.write(inhalt) == inhalt.size();
}

mode_t Modus(const QString& pfad)
{
    struct stat info {};
    return ::stat(QFile::encodeName(pfad).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Installs the build into <session folder>/usr and puts a link to the
// installed program where the session starts it; the program finds its
// place through the link. Returns the prefix, or nothing on failure.
QString Installieren(Sitzung& s)
{
    const QString prefix = s.Ordner() + QStringLiteral("/usr");
    QProcess cmake;
    cmake.start(
        QStringLiteral(TINTARO_CMAKE),
        {QStringLiteral("--install"), QStringLiteral(TINTARO_BAUORDNER), QStringLiteral("--prefix"), prefix});
    if (!cmake.waitForFinished(60000) || cmake.exitCode() != 0)
        return {};
    if (!QFile::link(prefix + QStringLiteral("/bin/tintaro"), s.Ordner() + QStringLiteral("/tintaro")))
        return {};
    return prefix;
}

// A preset as an administrator writes one: CRLF, a comment, another
// section, all 48 keys; the first colour given.
QByteArray Vorgabe(int farbe1)
{
    QByteArray text = "; Vorgabe der Verwaltung\r\n[CFarben]\r\n";
    for (int n = 1; n <= 48; ++n)
        text += "CFarbe" + QByteArray::number(n) + '=' + QByteArray::number(n == 1 ? farbe1 : 0) + "\r\n";
    return text + "[Andere]\r\nSchluessel=Wert\r\n";
}

QColor Farbe(int tcolor)
{
    return QColor(tcolor & 0xFF, (tcolor >> 8) & 0xFF, (tcolor >> 16) & 0xFF);
}

// Drags swatch 1 onto swatch 5 as a hand does.
void Ziehen(Sitzung& s)
{
    s.Druecken(CFarbe1);
    s.Bewegen(CFarbe1 + QPoint(10, -20));
    s.Abwarten();
    s.Bewegen(CFarbe5 + QPoint(-5, 0));
    s.Abwarten();
    s.Bewegen(CFarbe5);
    s.Loslassen();
}

// The keepers running on this display, by their executable's path.
QStringList Halter(const QString& anzeige)
{
    const QByteArray eintrag = "DISPLAY=" + anzeige.toLatin1() + '\0';
    QStringList pfade;
    for (const QString& p : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const QString programm = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(p));
        QFile umgebung(QStringLiteral("/proc/%1/environ").arg(p));
        if (programm.endsWith(QLatin1String("/tintaro-ablage")) && umgebung.open(QIODevice::ReadOnly)
            && ('\0' + umgebung.readAll()).contains('\0' + eintrag) && VonDiesemTest(p))
            pfade << programm;
    }
    return pfade;
}

} // namespace

class E2eInstalliert : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void vorgabe_data()
    {
        QTest::addColumn<QString>("vorgabe"); // where the preset is read from
        QTest::addColumn<bool>("configHome"); // XDG_CONFIG_HOME set, else ~/.config
        QTest::newRow("preset in XDG_CONFIG_DIRS, ~/.config") << QStringLiteral("xdg") << false;
        QTest::newRow("preset beside the program, XDG_CONFIG_HOME") << QStringLiteral("daneben") << true;
        QTest::newRow("no preset") << QString() << false;
    }

    void vorgabe()
    {
        QFETCH(QString, vorgabe);
        QFETCH(bool, configHome);
        Sitzung s;
        QVERIFY(s.Bereit());
        const QString prefix = Installieren(s);
        QVERIFY2(!prefix.isEmpty(), "cmake --install failed");

        // Two preset folders, the first without a file; beside the program
        // there is one only where the row says so, and it comes first.
        const QString xdgLeer = s.Ordner() + QStringLiteral("/xdg-leer");
        const QString xdgVorgabe = s.Ordner() + QStringLiteral("/xdg/tintaro/tintaro.ini");
        const QString daneben = prefix + QStringLiteral("/bin/tintaro.ini");
        QVERIFY(QDir().mkpath(xdgLeer));
        const int farbeXdg = 200 + 100 * 256 + 50 * 65536;
        const int farbeDaneben = 10 + 20 * 256 + 30 * 65536;
        if (!vorgabe.isEmpty())
            QVERIFY(Schreiben(xdgVorgabe, Vorgabe(farbeXdg)));
        if (vorgabe == QLatin1String("daneben"))
            QVERIFY(Schreiben(daneben, Vorgabe(farbeDaneben)));
        const QByteArray vorherXdg = Lesen(xdgVorgabe);
        const QByteArray vorherDaneben = Lesen(daneben);
        const QString eigene =
            (configHome ? s.Heim() + QStringLiteral("/einstellungen") : s.Heim() + QStringLiteral("/.config"))
            + QStringLiteral("/tintaro/tintaro.ini");
        const QStringList umgebung{
            QStringLiteral("XDG_CONFIG_DIRS=%1:%2").arg(xdgLeer, s.Ordner() + QStringLiteral("/xdg")),
            configHome ? QStringLiteral("XDG_CONFIG_HOME=") + s.Heim() + QStringLiteral("/einstellungen")
                       : QStringLiteral("-XDG_CONFIG_HOME")};

        const int farbe = vorgabe.isEmpty() ? 0 : vorgabe == QLatin1String("xdg") ? farbeXdg : farbeDaneben;
        QVERIFY(s.Starten(umgebung));
        QCOMPARE(s.FensterPixel(CFarbe1), Farbe(farbe));
        Ziehen(s);
        QCOMPARE(s.FensterPixel(CFarbe5), Farbe(farbe));
        s.Klicken(Speichern);
        QVERIFY2(Warten([&] { return QFile::exists(eigene); }), "the user's palette file was not written");

        // The preset's bytes with the one changed key; the preset as it was.
        QByteArray erwartet = vorgabe.isEmpty() ? QByteArray("[CFarben]\n") : Vorgabe(farbe);
        const QByteArray ende = vorgabe.isEmpty() ? "\n" : "\r\n";
        for (int n = 1; vorgabe.isEmpty() && n <= 48; ++n)
            erwartet += "CFarbe" + QByteArray::number(n) + "=0\n";
        erwartet.replace(ende + "CFarbe5=0" + ende, ende + "CFarbe5=" + QByteArray::number(farbe) + ende);
        QCOMPARE(Lesen(eigene), erwartet);
        QCOMPARE(Lesen(xdgVorgabe), vorherXdg);
        QCOMPARE(Lesen(daneben), vorherDaneben);
        QVERIFY(!QFile::exists(s.PalettenDatei()));
        QCOMPARE(Modus(QFileInfo(eigene).path()), mode_t(0700));

        // Back after a restart from the user's file, though the preset has
        // another colour there.
        s.Beenden();
        QVERIFY(s.Starten(umgebung));
        QCOMPARE(s.FensterPixel(CFarbe5), Farbe(farbe));

        // Another user of the same program still starts from the preset.
        s.Beenden();
        const QString ben = s.Ordner() + QStringLiteral("/ben");
        QVERIFY(QDir().mkpath(ben));
        QVERIFY(s.Starten({umgebung.first(), QStringLiteral("-XDG_CONFIG_HOME"), QStringLiteral("HOME=") + ben}));
        QCOMPARE(s.FensterPixel(CFarbe1), Farbe(farbe));
        if (farbe != 0)
            QCOMPARE(s.FensterPixel(CFarbe5), QColor(0, 0, 0));
        QVERIFY(!QFile::exists(ben + QStringLiteral("/.config")));
    }

    // The installed program hands its copied text to the keeper in libexec,
    // with no keeper beside it and nothing on PATH.
    void halterInLibexec()
    {
        Sitzung s;
        QVERIFY(s.Bereit());
        const QString prefix = Installieren(s);
        QVERIFY2(!prefix.isEmpty(), "cmake --install failed");
        QVERIFY(!QFile::exists(prefix + QStringLiteral("/bin/tintaro-ablage")));
        QTemporaryDir leer;
        QVERIFY(s.Starten({QStringLiteral("PATH=") + leer.path()}));
        s.Klicken(RotPfeilRechts);
        s.Klicken(KopierenBeenden);
        QCOMPARE(s.AufEndeWarten(10000), 0);
        QCOMPARE(s.Auswahl(QStringLiteral("clipboard")), QStringLiteral("#010000"));
        QCOMPARE(Halter(s.Anzeige()), QStringList{prefix + QStringLiteral("/libexec/tintaro/tintaro-ablage")});

        s.AblageSetzen(QStringLiteral("neu"));
        QVERIFY2(Warten([&] { return Halter(s.Anzeige()).isEmpty(); }), "the keeper did not end");
    }
};

QTEST_GUILESS_MAIN(E2eInstalliert)
#include "e2e_installiert.moc"
