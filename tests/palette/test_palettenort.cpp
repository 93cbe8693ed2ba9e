// SPDX-License-Identifier: GPL-3.0-or-later
// Which palette file is read and which is written, by where the program
// runs from and what the user's environment says; where the clipboard
// keeper is found; and a first save that starts from an administrator's
// preset and leaves it as it was.
#include "palettentext.h"

#include "ort/programmort.h"
#include "palette/palettenort.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#ifndef TINTARO_BINDIR
#error "TINTARO_BINDIR and TINTARO_HALTERDIR must name the install's folders"
#endif

namespace {

QByteArray Utf16LE(const QString& text)
{
    QByteArray aus("\xFF\xFE");
    for (QChar z : text) {
        aus += static_cast<char>(z.unicode() & 0xFF);
        aus += static_cast<char>(z.unicode() >> 8);
    }
    return aus;
}

mode_t Modus(const QString& pfad)
{
    struct stat info {};
    return ::stat(QFile::encodeName(pfad).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

QString Meldung(const PalettenOrte& orte, const Palette& farben)
{
    try {
        PalettenDateiSpeichern(orte, farben);
    } catch (const Fehler& f) {
        return f.Meldung();
    }
    return {};
}

} // namespace

class TestPalettenort : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void orte_data()
    {
        QTest::addColumn<bool>("installiert");
        QTest::addColumn<QString>("configHome");
        QTest::addColumn<QString>("heim");
        QTest::addColumn<QString>("configDirs");
        QTest::addColumn<QStringList>("vorhanden");
        QTest::addColumn<QString>("lesen");
        QTest::addColumn<QString>("schreiben");
        QTest::addColumn<bool>("ordnerAnlegen");

        const QString daneben = QStringLiteral("/opt/tintaro/bin/tintaro.ini");
        const QString anna = QStringLiteral("/home/anna/.config/tintaro/tintaro.ini");
        const QString ben = QStringLiteral("/home/ben/.config/tintaro/tintaro.ini");
        const QString etc = QStringLiteral("/etc/xdg/tintaro/tintaro.ini");
        const QString heim = QStringLiteral("/home/anna");
        const QStringList alle{daneben, anna, etc};

        // The build tree and a folder the user copied the program into.
        QTest::newRow("not installed") << false << QString() << heim << QString() << alle << daneben << daneben
                                       << false;
        QTest::newRow("not installed, no file yet")
            << false << QString() << heim << QString() << QStringList() << daneben << daneben << false;

        QTest::newRow("installed, nothing yet")
            << true << QString() << heim << QString() << QStringList() << anna << anna << true;
        QTest::newRow("installed, own file")
            << true << QString() << heim << QString() << alle << anna << anna << true;
        QTest::newRow("installed, another user")
            << true << QString() << QStringLiteral("/home/ben") << QString() << alle << daneben << ben << true;
        QTest::newRow("installed, XDG_CONFIG_HOME")
            << true << QStringLiteral("/srv/anna/einstellungen/") << heim << QString() << QStringList()
            << QStringLiteral("/srv/anna/einstellungen/tintaro/tintaro.ini")
            << QStringLiteral("/srv/anna/einstellungen/tintaro/tintaro.ini") << true;
        QTest::newRow("installed, relative XDG_CONFIG_HOME") << true << QStringLiteral("einstellungen") << heim
                                                             << QString() << QStringList() << anna << anna << true;

        // Presets, while the user has no file yet: beside the program first,
        // then XDG_CONFIG_DIRS in its order.
        QTest::newRow("preset beside the program")
            << true << QString() << heim << QString() << QStringList{daneben, etc} << daneben << anna << true;
        QTest::newRow("preset in /etc/xdg")
            << true << QString() << heim << QString() << QStringList{etc} << etc << anna << true;
        QTest::newRow("XDG_CONFIG_DIRS in order") << true << QString() << heim << QStringLiteral("/opt/a:/opt/b/")
                                                  << QStringList{QStringLiteral("/opt/b/tintaro/tintaro.ini"),
                                                                 QStringLiteral("/opt/a/tintaro/tintaro.ini"), etc}
                                                  << QStringLiteral("/opt/a/tintaro/tintaro.ini") << anna << true;
        QTest::newRow("XDG_CONFIG_DIRS without /etc/xdg")
            << true << QString() << heim << QStringLiteral("/opt/a") << QStringList{etc} << anna << anna << true;
        QTest::newRow("relative XDG_CONFIG_DIRS entry")
            << true << QString() << heim << QStringLiteral("etc::/opt/b")
            << QStringList{QStringLiteral("etc/tintaro/tintaro.ini"), QStringLiteral("/opt/b/tintaro/tintaro.ini")}
            << QStringLiteral("/opt/b/tintaro/tintaro.ini") << anna << true;

        // No home at all: nowhere of the user's own; the save names the file.
        QTest::newRow("installed, no home")
            << true << QString() << QString() << QString() << QStringList{etc} << etc << daneben << false;
    }

    void orte()
    {
        QFETCH(bool, installiert);
        QFETCH(QString, configHome);
        QFETCH(QString, heim);
        QFETCH(QString, configDirs);
        QFETCH(QStringList, vorhanden);
        QFETCH(QString, lesen);
        QFETCH(QString, schreiben);
        QFETCH(bool, ordnerAnlegen);

        const Ortsangaben angaben{QStringLiteral("/opt/tintaro/bin"), installiert, configHome, heim, configDirs};
        const PalettenOrte orte =
            PalettenOrteBestimmen(angaben, [&](const QString& pfad) { return vorhanden.contains(pfad); });
        QCOMPARE(orte.lesen, lesen);
        QCOMPARE(orte.schreiben, schreiben);
        QCOMPARE(orte.ordnerAnlegen, ordnerAnlegen);
    }

    void programmort_data()
    {
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<QStringList>("ausfuehrbar");
        QTest::addColumn<QString>("halter");
        QTest::addColumn<bool>("installiert");

        const QString bin = QStringLiteral(TINTARO_BINDIR);
        const QString libexec = QStringLiteral(TINTARO_HALTERDIR "/tintaro-ablage");
        const QString lokal = QStringLiteral("/home/anna/.local-kopie");
        QTest::newRow("installed") << bin << QStringList{libexec} << libexec << true;
        QTest::newRow("installed, a keeper beside it too")
            << bin << QStringList{bin + QStringLiteral("/tintaro-ablage"), libexec} << libexec << true;
        QTest::newRow("relocated install")
            << lokal + bin << QStringList{lokal + libexec} << lokal + libexec << true;
        QTest::newRow("installed elsewhere")
            << lokal + bin << QStringList{libexec} << lokal + bin + QStringLiteral("/tintaro-ablage") << false;
        QTest::newRow("build tree") << QStringLiteral("/src/build/release")
                                    << QStringList{QStringLiteral("/src/build/release/tintaro-ablage")}
                                    << QStringLiteral("/src/build/release/tintaro-ablage") << false;
        QTest::newRow("copied program without keeper")
            << QStringLiteral("/home/anna/tintaro") << QStringList{QStringLiteral("/usr/bin/tintaro-ablage")}
            << QStringLiteral("/home/anna/tintaro/tintaro-ablage") << false;
    }

    void programmort()
    {
        QFETCH(QString, ordner);
        QFETCH(QStringList, ausfuehrbar);
        QFETCH(QString, halter);
        QFETCH(bool, installiert);
        const Programmort ort =
            ProgrammortBestimmen(ordner, [&](const QString& pfad) { return ausfuehrbar.contains(pfad); });
        QCOMPARE(ort.halter, halter);
        QCOMPARE(ort.installiert, installiert);
    }

    // The first save of a user makes the folder and starts from the preset:
    // its other lines, line endings and encoding carry over; the preset keeps
    // every byte. Once the user's file exists, only it counts.
    void ersterSpeicherstand_data()
    {
        QTest::addColumn<QByteArray>("vorgabe"); // null: no preset
        QTest::addColumn<QByteArray>("eigene");  // null: no file of the user's yet
        QTest::addColumn<int>("geladen");        // CFarbe1 as loaded
        QTest::addColumn<QByteArray>("erwartet");

        const Palette p = Beispiel();
        const QString e = QStringLiteral("\r\n");
        const QString kopf = QStringLiteral("; Vorgabe für alle") + e + QStringLiteral("[Andere]") + e
            + QStringLiteral("Name=Grün") + e + QStringLiteral("[CFarben]") + e;
        QTest::newRow("UTF-16 preset") << Utf16LE(kopf + QStringLiteral("CFarbe1=7") + e) << QByteArray() << 7
                                       << Utf16LE(kopf + QString::fromLatin1(Schluessel(1, 48, p, "\r\n")));
        QTest::newRow("preset with lone CR")
            << QByteArray("[CFarben]\rCFarbe1=1\r[Andere]\rx=1\r") << QByteArray() << 1
            << QByteArray("[CFarben]\r" + Schluessel(1, 48, p, "\r") + "[Andere]\rx=1\r");
        QTest::newRow("no preset") << QByteArray() << QByteArray() << 0 << "[CFarben]\n" + Schluessel(1, 48, p);
        QTest::newRow("the user's own file")
            << QByteArray("; Vorgabe\n[CFarben]\nCFarbe1=1\n") << QByteArray("[CFarben]\nCFarbe1=2\n; eigene\n")
            << 2 << "[CFarben]\n" + Schluessel(1, 48, p) + "; eigene\n";
    }

    void ersterSpeicherstand()
    {
        QFETCH(QByteArray, vorgabe);
        QFETCH(QByteArray, eigene);
        QFETCH(int, geladen);
        QFETCH(QByteArray, erwartet);

        QTemporaryDir dir;
        const QString vorgabePfad = dir.filePath(QStringLiteral("xdg/tintaro/tintaro.ini"));
        if (!vorgabe.isNull()) {
            QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("xdg/tintaro"))));
            QVERIFY(Schreiben(vorgabePfad, vorgabe));
        }
        const QString heim = dir.filePath(QStringLiteral("heim"));
        QVERIFY(QDir().mkpath(heim));
        const QString eigenePfad = heim + QStringLiteral("/.config/tintaro/tintaro.ini");
        if (!eigene.isNull()) {
            QVERIFY(QDir().mkpath(heim + QStringLiteral("/.config/tintaro")));
            QVERIFY(Schreiben(eigenePfad, eigene));
        }

        const Ortsangaben angaben{dir.filePath(QStringLiteral("bin")), true, QString(), heim,
                                  dir.filePath(QStringLiteral("xdg"))};
        const PalettenOrte orte =
            PalettenOrteBestimmen(angaben, [](const QString& pfad) { return QFile::exists(pfad); });
        QCOMPARE(orte.schreiben, eigenePfad);
        QCOMPARE(PalettenDateiLaden(orte.lesen)[0], geladen);

        QCOMPARE(Meldung(orte, Beispiel()), QString());
        QCOMPARE(Lesen(eigenePfad), erwartet);
        if (!vorgabe.isNull())
            QCOMPARE(Lesen(vorgabePfad), vorgabe);
        if (eigene.isNull()) {
            QCOMPARE(Modus(heim + QStringLiteral("/.config")), mode_t(0700));
            QCOMPARE(Modus(heim + QStringLiteral("/.config/tintaro")), mode_t(0700));
        }
    }

    // Where the user's folder cannot be made, the message names the user's
    // file, and the preset stays as it was.
    void ordnerNichtAnlegbar()
    {
        QTemporaryDir dir;
        const QString kein = dir.filePath(QStringLiteral("kein-ordner"));
        QVERIFY(Schreiben(kein, "eine Datei"));
        const QString vorgabe = dir.filePath(QStringLiteral("vorgabe.ini"));
        QVERIFY(Schreiben(vorgabe, "[CFarben]\nCFarbe1=1\n"));
        const PalettenOrte orte{vorgabe, kein + QStringLiteral("/tintaro/tintaro.ini"), true};
        QCOMPARE(Meldung(orte, Beispiel()),
                 QStringLiteral("In %1 kann nicht geschrieben werden").arg(orte.schreiben));
        QCOMPARE(Lesen(vorgabe), QByteArray("[CFarben]\nCFarbe1=1\n"));
        QCOMPARE(Lesen(kein), QByteArray("eine Datei"));
    }
};

QTEST_GUILESS_MAIN(TestPalettenort)
#include "test_palettenort.moc"
