// SPDX-License-Identifier: GPL-3.0-or-later
// The palette file on disk: round trips, files that cannot be used, and
// saves that fail, each leaving the old file exactly as it was.
#include "palettentext.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace {

// Hidden and system entries are included because a leftover temporary file may have a dotted name,
// and Qt counts FIFOs and broken links as system entries. Sorting by name makes two listings
// comparable.
QStringList Eintraege(const QString& ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QString Meldung(const QString& pfad)
{
    // The exception's text has no full stop at the end, unlike the message that the window shows.
    return QStringLiteral("In %1 kann nicht geschrieben werden").arg(pfad);
}

// The save's failure message, or an empty text when it succeeded.
QString SpeichernMeldung(const QString& pfad, const Palette& farben)
{
    // Only Fehler is caught; an exception of another type leaves the helper and is not mistaken
    // for a refused save.
    try {
        PalettenDateiSpeichern(pfad, farben);
    } catch (const Fehler& f) {
        return f.Meldung();
    }
    return {};
}

mode_t Modus(const QString& pfad)
{
    // stat follows links, so the mode is that of the target. The mask keeps the permission bits
    // with setuid, setgid and sticky and drops the file type; 0 means the file could not be
    // examined.
    struct stat info {};
    return ::stat(QFile::encodeName(pfad).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

bool IstVerweis(const QString& pfad)
{
    // lstat looks at the link itself. With stat, a link to a regular file would look like that
    // file.
    struct stat info {};
    return ::lstat(QFile::encodeName(pfad).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

} // namespace

// Checks loading and saving against a real file system, each test in its own temporary folder. The
// save tests follow one pattern: prepare the path, record what is there, call the save through
// SpeichernMeldung, then compare message, contents, mode and folder listing. An empty message
// means success, and the listing shows temporary files left behind. The last tests make a save
// fail halfway, once through strace in a separate process and once on a full tmpfs, and are
// skipped where the system does not allow that.
class TestPalettendatei : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rundreise()
    {
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("tintaro.ini"));
        Palette p{};
        const TColor besondere[] = {INT_MIN, INT_MAX, -1, clNone, clDefault, clBtnFace, clWhite, 0};
        // After the eight special values the rest is spread over the 32-bit range by cutting the
        // product to its low 32 bits: i = 8 gives 4055616904, which is -239350392 as a signed
        // number.
        for (std::size_t i = 0; i < p.size(); ++i)
            p[i] = i < std::size(besondere) ? besondere[i] : static_cast<TColor>(i * 2654435761u);
        QCOMPARE(SpeichernMeldung(pfad, p), QString());
        QCOMPARE(PalettenDateiLaden(pfad), p);
        QVERIFY(Lesen(pfad).contains("\nCFarbe1=-2147483648\nCFarbe2=2147483647\nCFarbe3=-1\n"));

        Palette q = p;
        // The second save meets an existing file and changes values of different lengths, so
        // remains of longer old lines would show.
        std::reverse(q.begin(), q.end());
        QCOMPARE(SpeichernMeldung(pfad, q), QString());
        QCOMPARE(PalettenDateiLaden(pfad), q);
        QCOMPARE(Eintraege(dir.path()), QStringList{QStringLiteral("tintaro.ini")});
    }

    void ladenUnbrauchbar_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<TColor>("farbe1");
        QTest::newRow("fehlt") << "fehlt" << 0;
        QTest::newRow("Ordner") << "ordner" << 0;
        QTest::newRow("verwaister Verweis") << "verwaist" << 0;
        QTest::newRow("Verweisschleife") << "schleife" << 0;
        QTest::newRow("FIFO") << "fifo" << 0;
        QTest::newRow("Zufallsbytes") << "zufall" << 0;
        // The huge number for CFarbe2 is out of range and gives 0, but the reader must go on
        // behind it: CFarbe1 in the unterminated last line still loads.
        QTest::newRow("lange Zeile, danach Schluessel") << "langezeile" << 255;
        QTest::newRow("Verweis auf Datei") << "verweis" << 255;
    }

    void ladenUnbrauchbar()
    {
        QFETCH(QString, art);
        QFETCH(TColor, farbe1);
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("tintaro.ini"));
        // The POSIX calls below need the path in the file system's own encoding, not as a QString.
        const QByteArray p = QFile::encodeName(pfad);
        const QByteArray gut = "[CFarben]\nCFarbe1=255\n";
        // The row "fehlt" matches none of the branches, so nothing exists at the path when it is
        // loaded.
        if (art == u"ordner") {
            QVERIFY(QDir().mkdir(pfad));
        } else if (art == u"verwaist") {
            // A relative target is resolved from the folder of the link, so this names a file that
            // does not exist beside it.
            QVERIFY(::symlink("nirgends.ini", p.constData()) == 0);
        } else if (art == u"schleife") {
            // The link points to its own name, so following it never reaches a file.
            QVERIFY(::symlink("tintaro.ini", p.constData()) == 0);
        } else if (art == u"fifo") {
            // Opening a FIFO for reading would wait for a writer.
            QVERIFY(::mkfifo(p.constData(), 0644) == 0);
        } else if (art == u"zufall") {
            QByteArray bytes(256 * 1024, Qt::Uninitialized);
            for (char& c : bytes)
                c = static_cast<char>(QRandomGenerator::global()->bounded(256));
            QVERIFY(Schreiben(pfad, bytes));
        } else if (art == u"langezeile") {
            QVERIFY(Schreiben(pfad, "[CFarben]\nCFarbe2=" + QByteArray(900 * 1024, '7') + "\nCFarbe1=255"));
        } else if (art == u"verweis") {
            QVERIFY(Schreiben(dir.filePath(QStringLiteral("echt.ini")), gut));
            QVERIFY(::symlink("echt.ini", p.constData()) == 0);
        }
        const Palette geladen = PalettenDateiLaden(pfad);
        QCOMPARE(geladen[0], farbe1);
        // Besides CFarbe1 all 47 other colours must be 0: an unusable file gives a full palette of
        // defaults, with no exception and no partial values.
        QCOMPARE(std::count(geladen.begin() + 1, geladen.end(), 0), 47);
    }

    // A file beyond the reading limit: only whole lines within it load, and
    // it is never saved over, as its rest was never read.
    void zuGross_data()
    {
        QTest::addColumn<qint64>("groesse");
        QTest::newRow("knapp darueber") << PalettenDateiGrenze + 1;
        QTest::newRow("300 MB") << qint64(300) * 1024 * 1024;
    }

    void zuGross()
    {
        QFETCH(qint64, groesse);
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("tintaro.ini"));
        // CFarbe3's line is cut by the limit: its first digits must not load.
        const QByteArray schnitt = "CFarbe3=1234567\n";
        QByteArray inhalt = "[CFarben]\nCFarbe1=255\n";
        inhalt += ';' + QByteArray(PalettenDateiGrenze - 4 - inhalt.size() - 1, 'x') + '\n';
        inhalt += schnitt + "CFarbe2=5\n";
        {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(inhalt), inhalt.size());
            // In the first row the content is already longer than the limit plus one, so qMax
            // keeps resize from cutting it. In the second row the file is extended with zero
            // bytes.
            QVERIFY(f.resize(qMax(groesse, qint64(inhalt.size())))); // sparse: costs no disk
        }
        const Palette geladen = PalettenDateiLaden(pfad);
        QCOMPARE(geladen[0], 255);
        // CFarbe2's line is complete but lies wholly beyond the limit, so it must not load.
        QCOMPARE(geladen[1], 0);
        QCOMPARE(geladen[2], 0);

        // Keeping a 32-byte hash avoids holding a second copy of up to 300 MB for the comparison.
        const QByteArray vorher = QCryptographicHash::hash(Lesen(pfad), QCryptographicHash::Sha256);
        QCOMPARE(SpeichernMeldung(pfad, Beispiel()), Meldung(pfad));
        QCOMPARE(QFileInfo(pfad).size(), qMax(groesse, qint64(inhalt.size())));
        QCOMPARE(QCryptographicHash::hash(Lesen(pfad), QCryptographicHash::Sha256), vorher);
        QCOMPARE(Eintraege(dir.path()), QStringList{QStringLiteral("tintaro.ini")});
    }

    void verweiseUndRechte()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("a/b")));
        const QString echt = dir.filePath(QStringLiteral("a/b/echt.ini"));
        const QString pfad = dir.filePath(QStringLiteral("tintaro.ini"));
        QVERIFY(Schreiben(echt, "; meins\r\n"));
        // 0640 differs from what a new file gets under the common umask 022, namely 0644, so a
        // save that does not carry the mode over is noticed.
        QVERIFY(::chmod(QFile::encodeName(echt).constData(), 0640) == 0);
        // A chain of a relative and an absolute link.
        QVERIFY(::symlink(QFile::encodeName(echt).constData(),
                          QFile::encodeName(dir.filePath(QStringLiteral("a/zwischen"))).constData())
                == 0);
        QVERIFY(::symlink("a/zwischen", QFile::encodeName(pfad).constData()) == 0);

        QCOMPARE(SpeichernMeldung(pfad, Beispiel()), QString());
        // Renaming a new file over pfad would replace the link and leave the real file old. Both
        // links must survive, and the change must arrive in echt.ini.
        QVERIFY(IstVerweis(pfad));
        QVERIFY(IstVerweis(dir.filePath(QStringLiteral("a/zwischen"))));
        QCOMPARE(Lesen(echt), "; meins\r\n\r\n[CFarben]\r\n" + Schluessel(1, 48, Beispiel(), "\r\n"));
        QCOMPARE(Modus(echt), mode_t(0640));
        // A temporary file could also lie beside the target instead of beside the link, so that
        // folder is the one listed.
        QCOMPARE(Eintraege(dir.filePath(QStringLiteral("a/b"))), QStringList{QStringLiteral("echt.ini")});

        // A dangling link names the file to create; a new file follows the umask.
        const QString neu = dir.filePath(QStringLiteral("neu.ini"));
        QVERIFY(::symlink("a/b/neu-ziel.ini", QFile::encodeName(neu).constData()) == 0);
        QCOMPARE(SpeichernMeldung(neu, Beispiel()), QString());
        QVERIFY(IstVerweis(neu));
        QCOMPARE(PalettenDateiLaden(dir.filePath(QStringLiteral("a/b/neu-ziel.ini"))), Beispiel());
        // umask can be read only by setting it, so it is set to 0 and put back at once. With 022
        // the expected mode is 0666 & ~022 = 0644.
        const mode_t maske = ::umask(0);
        ::umask(maske);
        QCOMPARE(Modus(neu), mode_t(0666 & ~maske));
    }

    // Each refusal comes before anything is written: the old file, or its
    // absence, stays as it was and no temporary file is left.
    void speichernScheitert_data()
    {
        QTest::addColumn<QString>("art");
        QTest::newRow("schreibgeschuetzte Datei") << "datei";
        QTest::newRow("schreibgeschuetzter Ordner") << "ordner";
        QTest::newRow("schreibgeschuetzter Ordner, keine Datei") << "ordnerleer";
        QTest::newRow("Ordner statt Datei") << "istordner";
        QTest::newRow("Verweisschleife") << "schleife";
        QTest::newRow("Verweis in fehlenden Ordner") << "fehlenderordner";
        QTest::newRow("FIFO") << "fifo";
    }

    void speichernScheitert()
    {
        QFETCH(QString, art);
        QTemporaryDir wurzel;
        // The write-protected folder is a subfolder, so the temporary root around it stays
        // writable.
        const QString ordner = wurzel.filePath(QStringLiteral("prog"));
        QVERIFY(QDir().mkdir(ordner));
        const QString pfad = ordner + QStringLiteral("/tintaro.ini");
        const QByteArray p = QFile::encodeName(pfad);
        const QByteArray alt = "; alt\n[CFarben]\nCFarbe1=1\n";
        // These rows need the path free, either to stay empty or to be taken by a folder, a link
        // or a FIFO. Only "datei" and "ordner" start with a regular file.
        if (art != u"ordnerleer" && art != u"istordner" && art != u"schleife" && art != u"fehlenderordner"
            && art != u"fifo")
            QVERIFY(Schreiben(pfad, alt));
        if (art == u"datei")
            QVERIFY(::chmod(p.constData(), 0444) == 0);
        // Must come after the file has been written, as nothing can be created in the folder from
        // here on.
        if (art == u"ordner" || art == u"ordnerleer")
            QVERIFY(::chmod(QFile::encodeName(ordner).constData(), 0555) == 0);
        if (art == u"istordner")
            QVERIFY(QDir().mkdir(pfad));
        if (art == u"schleife") {
            // Two links that point at each other, so neither leads to a file.
            QVERIFY(::symlink("zwei", p.constData()) == 0);
            QVERIFY(::symlink("tintaro.ini", QFile::encodeName(ordner + QStringLiteral("/zwei")).constData())
                    == 0);
        }
        // The folder in the link's target does not exist, and the save must refuse instead of
        // creating it.
        if (art == u"fehlenderordner")
            QVERIFY(::symlink("gibtsnicht/x.ini", p.constData()) == 0);
        if (art == u"fifo")
            QVERIFY(::mkfifo(p.constData(), 0644) == 0);
        // Taken once all is set up, so it already contains the link, folder or FIFO of the row.
        const QStringList vorher = Eintraege(ordner);

        QCOMPARE(SpeichernMeldung(pfad, Beispiel()), Meldung(pfad));

        ::chmod(QFile::encodeName(ordner).constData(), 0755);
        // The folder has its write permission back by now, which the removal of the temporary root
        // needs.
        QCOMPARE(Eintraege(ordner), vorher);
        // Contents are read only where a regular file was written; opening a FIFO for reading
        // would block.
        if (art == u"datei" || art == u"ordner")
            QCOMPARE(Lesen(pfad), alt);
        if (art == u"datei")
            QCOMPARE(Modus(pfad), mode_t(0444));
    }

    // Failures in the middle of a save, injected into the system calls of a
    // separate saving process.
    void eingeschleust_data()
    {
        // "aufruf" names the system call that strace is to fail and "fehler" the errno it reports.
        QTest::addColumn<QString>("aufruf");
        QTest::addColumn<QString>("fehler");
        QTest::newRow("write, Platte voll") << "write"
                                            << "ENOSPC";
        QTest::newRow("write, E/A-Fehler") << "write"
                                           << "EIO";
        QTest::newRow("fchmod") << "fchmod"
                                << "EPERM";
        QTest::newRow("fsync") << "fsync"
                               << "EIO";
        QTest::newRow("rename") << "rename"
                                << "EIO";
    }

    void eingeschleust()
    {
        QFETCH(QString, aufruf);
        QFETCH(QString, fehler);
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (strace.isEmpty())
            QSKIP("strace is not installed");
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("tintaro.ini"));
        const QByteArray alt = "[Andere]\r\nx=1\r\n[CFarben]\r\nCFarbe1=1\r\n";
        QVERIFY(Schreiben(pfad, alt));

        // Runs the saving program under strace and returns its exit code, -1 if it crashed, or -2
        // if it did not start or finish within 30 seconds. The tests expect 0 for a save that
        // worked and 1 for one that failed.
        auto speichern = [&](const QStringList& einschleusen) {
            QProcess p;
            // LeakSanitizer cannot work in a traced process.
            QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
            // Appended to the options already set, separated by a colon, so that the caller's own
            // settings stay in force.
            umgebung.insert(QStringLiteral("ASAN_OPTIONS"),
                            umgebung.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
            p.setProcessEnvironment(umgebung);
            // -f follows child processes and threads, and the trace itself goes to /dev/null,
            // since only the injected failure matters. The arguments in "einschleusen" must stand
            // before the program's path, or they would be passed to the program.
            p.start(strace,
                    QStringList{QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
                                QStringLiteral("/dev/null"), QStringLiteral("-e"),
                                QStringLiteral("trace=") + aufruf}
                        + einschleusen
                        + QStringList{QStringLiteral(TINTARO_SPEICHERWERKZEUG), pfad, QStringLiteral("7")});
            if (!p.waitForFinished(30000))
                return -2;
            return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        };
        // Without an injected failure the same run saves (and strace works here).
        const int ohne = speichern({});
        // Another code comes from strace or a crash, not from the save, so the row is skipped. A 1
        // without injection is a real failure and is caught by the comparison below.
        if (ohne != 0 && ohne != 1)
            QSKIP("strace cannot trace here");
        QCOMPARE(ohne, 0);
        QCOMPARE(PalettenDateiLaden(pfad)[0], 7);
        // The trial run has saved 7 into the file, so the old text must be put back before the
        // failing run.
        QVERIFY(Schreiben(pfad, alt));

        // Only the first call fails: the sanitizers' runtime writes to pipes of its own.
        QCOMPARE(
            speichern({QStringLiteral("-e"), QStringLiteral("inject=%1:error=%2:when=1").arg(aufruf, fehler)}), 1);
        QCOMPARE(Lesen(pfad), alt);
        QCOMPARE(Eintraege(dir.path()), QStringList{QStringLiteral("tintaro.ini")});
    }

    // A real full disk: a tiny tmpfs (needs the right to mount).
    void vollePlatte()
    {
        QTemporaryDir dir;
        QProcess mount;
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=16k"), QStringLiteral("tmpfs"), dir.path()});
        // Mounting usually needs special rights, so a refusal skips the test and does not fail it.
        if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
            QSKIP("cannot mount a tmpfs here");
        // Declared after dir, so it runs before dir is removed, also when a check below returns
        // early. The folder cannot be deleted while the tmpfs is mounted on it.
        const auto aushaengen = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {dir.path()}); });
        const QString pfad = dir.filePath(QStringLiteral("tintaro.ini"));
        // The 5000 filler bytes make the file longer than one 4 KiB page, so a new copy needs more
        // than a single free page.
        const QByteArray alt = "; " + QByteArray(5000, 'k') + "\n[CFarben]\nCFarbe1=1\n";
        QVERIFY(Schreiben(pfad, alt));
        // Fill the rest of the disk.
        {
            QFile fuell(dir.filePath(QStringLiteral("fuellung")));
            QVERIFY(fuell.open(QIODevice::WriteOnly));
            const QByteArray block(1024, 'f');
            // QFile buffers its writes, so a full disk may show only in flush(); the loop ends at
            // the first block that does not get through.
            while (fuell.write(block) == block.size() && fuell.flush()) {}
        }
        const QStringList vorher = Eintraege(dir.path());
        // The save must fail without having shortened the old file, which shows that the old
        // contents are not given up before the new ones are stored.
        QCOMPARE(SpeichernMeldung(pfad, Beispiel()), Meldung(pfad));
        QCOMPARE(Lesen(pfad), alt);
        QCOMPARE(Eintraege(dir.path()), vorher);

        // Room again: the same save goes through.
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("fuellung"))));
        QCOMPARE(SpeichernMeldung(pfad, Beispiel()), QString());
        // The failed attempt must leave nothing behind that hinders a later save to the same path.
        QCOMPARE(PalettenDateiLaden(pfad), Beispiel());
    }
};

// Creates a core application without a GUI, so these tests need no display.
QTEST_GUILESS_MAIN(TestPalettendatei)
#include "test_palettendatei.moc"
