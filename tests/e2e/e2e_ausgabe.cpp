// SPDX-License-Identifier: GPL-3.0-or-later
// The output commands with real input on a real X server: what the copy
// buttons leave on the clipboard for other programs, the failure when
// another program takes the clipboard first, and the logo handing its
// address to the desktop, once for a double click. What stays after the
// program's end is in e2e_bewahren.
#include "sitzung.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include <csignal>

#include <sys/syscall.h>
#include <unistd.h>

#ifndef TINTARO_ABLAGENRIVALE
#error "TINTARO_ABLAGENRIVALE must name the clipboard rival"
#endif
#ifndef TINTARO_WEBADRESSE
#error "TINTARO_WEBADRESSE must name the configured address"
#endif

namespace {

const QPoint Kopieren(176, 215);
const QPoint KopierenBeenden(203, 215);
const QPoint Notationsauswahl(104, 190);
const QPoint NotationsFeld(104, 215);
const QPoint Logo(279, 85);
const QPoint RotPfeilRechts(38 + 155 - 6, 80);

QString Ablage(Sitzung& s, const QString& ziel = QStringLiteral("UTF8_STRING"), int* rc = nullptr)
{
    return s.Befehl(QStringLiteral("xclip"),
                    {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                     QStringLiteral("-t"), ziel},
                    rc);
}

// Whether the process's main thread waits for its X server: xcb waits for a
// reply either on a condition, while another thread reads the connection
// (a futex), or by polling the socket alone. When idle the thread polls
// other descriptors (Qt's own wake-up).
bool WartetAufDenServer(pid_t pid)
{
    QFile aufruf(QStringLiteral("/proc/%1/syscall").arg(pid));
    if (!aufruf.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> teile = aufruf.readAll().trimmed().split(' ');
    const int nummer = teile.value(0).toInt();
    if (nummer == SYS_futex)
        return true;
    if ((nummer != SYS_poll && nummer != SYS_ppoll) || teile.value(2).toULongLong(nullptr, 16) != 1)
        return false;
    QFile speicher(QStringLiteral("/proc/%1/mem").arg(pid));
    int fd = -1;
    if (!speicher.open(QIODevice::ReadOnly | QIODevice::Unbuffered)
        || !speicher.seek(static_cast<qint64>(teile.value(1).toULongLong(nullptr, 16)))
        || speicher.read(reinterpret_cast<char*>(&fd), sizeof fd) != sizeof fd)
        return false;
    char ziel[64] = {};
    const QByteArray eintrag = QByteArray("/proc/") + QByteArray::number(pid) + "/fd/" + QByteArray::number(fd);
    return ::readlink(eintrag.constData(), ziel, sizeof ziel - 1) > 0 && qstrncmp(ziel, "socket:", 7) == 0;
}

QStringList Ziele(Sitzung& s)
{
    return Ablage(s, QStringLiteral("TARGETS")).split(u'\n', Qt::SkipEmptyParts);
}

// Another program takes the clipboard (xclip goes on serving in the background).
void AblageBelegen(Sitzung& s, const QByteArray& daten, const QString& ziel = QStringLiteral("UTF8_STRING"))
{
    s.Befehl(QStringLiteral("xclip"),
             {QStringLiteral("-sel"), QStringLiteral("clip"), QStringLiteral("-t"), ziel, QStringLiteral("-in")},
             nullptr, daten);
}

void Zahl(Sitzung& s, int zeile, int wert)
{
    s.Klicken(QPoint(209, 80 + 24 * zeile));
    s.Taste(QStringLiteral("Home"));
    s.Tippen(QStringLiteral("%1").arg(wert, 3, 10, QLatin1Char('0')));
    s.Taste(QStringLiteral("Tab"));
}

// Selects the HTML field's text with keys that type no character, which the
// field's key filter would drop.
void FeldMarkieren(Sitzung& s)
{
    s.Klicken(NotationsFeld);
    s.Taste(QStringLiteral("Home"));
    s.Taste(QStringLiteral("shift+End"));
}

// Chooses the notation with the keys, the list closed.
void Notation(Sitzung& s, int index)
{
    s.Klicken(Notationsauswahl);
    s.Taste(QStringLiteral("Escape"));
    s.Taste(QStringLiteral("Home"));
    for (int i = 0; i < index; ++i)
        s.Taste(QStringLiteral("Down"));
}

// The error box has the application title as its caption.
QString Meldungsfenster(Sitzung& s)
{
    return s
        .Befehl(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                 QStringLiteral("^Ostrelund Tintaro$")})
        .trimmed();
}

} // namespace

class E2eAusgabe : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(werkzeuge.isValid());
        // A stand-in for the desktop's opener: records what it was given (in
        // the folder the program's environment names, and with its process
        // number in the list of calls), runs until the test lets it go
        // ("weiter" in that folder), then fails.
        QFile skript(werkzeuge.filePath(QStringLiteral("xdg-open")));
        QVERIFY(skript.open(QIODevice::WriteOnly));
        skript.write("#!/bin/sh\nd=$OEFFNER_PROTOKOLL\necho \"$$ $*\" >> \"$d/aufrufe\"\n"
                     "printf '%s\\n' \"$@\" > \"$d/aufruf.tmp\"\nmv \"$d/aufruf.tmp\" \"$d/aufruf\"\n"
                     "while [ ! -e \"$d/weiter\" ]; do sleep 0.05; done\ntouch \"$d/fertig\"\nexit 3\n");
        skript.close();
        skript.setPermissions(skript.permissions() | QFileDevice::ExeOwner);
        QVERIFY2(s.Bereit(), "Xvfb did not start");
    }

    // Each case starts with a freshly started program at 18, 52, 86, whose
    // opener writes into a folder of the case's own: an opener still running
    // from an earlier case writes elsewhere.
    void init()
    {
        s.Beenden();
        protokoll = werkzeuge.filePath(QStringLiteral("fall%1").arg(++faelle));
        QVERIFY(QDir().mkpath(protokoll));
        const QString pfad = werkzeuge.path() + u':' + qEnvironmentVariable("PATH");
        QVERIFY2(s.Starten({QStringLiteral("PATH=") + pfad, QStringLiteral("OEFFNER_PROTOKOLL=") + protokoll}),
                 "the program's window did not appear");
        Zahl(s, 0, 18);
        Zahl(s, 1, 52);
        Zahl(s, 2, 86);
    }

    // Openers still running end.
    void cleanup() { OeffnerEnden(); }

    void notationen_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("HTML") << 0 << QStringLiteral("#123456");
        QTest::newRow("RGB") << 1 << QStringLiteral("RGB(18,52,86)");
        QTest::newRow("TColor") << 2 << QStringLiteral("$00563412");
    }

    void notationen()
    {
        QFETCH(int, index);
        QFETCH(QString, erwartet);
        Notation(s, index);
        AblageBelegen(s, "alt");
        s.Klicken(Kopieren);
        // Exactly the notation, no line break, for each way X11 programs ask.
        for (const char* ziel : {"UTF8_STRING", "STRING", "text/plain"})
            QCOMPARE(Ablage(s, QString::fromLatin1(ziel)), erwartet);
        QVERIFY(Meldungsfenster(s).isEmpty());
    }

    void bildWirdErsetzt()
    {
        QImage bild(4, 4, QImage::Format_RGB32);
        bild.fill(Qt::red);
        QByteArray png;
        QBuffer puffer(&png);
        puffer.open(QIODevice::WriteOnly);
        QVERIFY(bild.save(&puffer, "PNG"));
        AblageBelegen(s, png, QStringLiteral("image/png"));
        QVERIFY2(Ziele(s).contains(QStringLiteral("image/png")), qPrintable(Ziele(s).join(u' ')));

        Notation(s, 0);
        s.Klicken(Kopieren);
        const QStringList ziele = Ziele(s);
        QVERIFY2(!ziele.contains(QStringLiteral("image/png")), qPrintable(ziele.join(u' ')));
        QVERIFY(!ziele.filter(QStringLiteral("image/")).size());
        QCOMPARE(Ablage(s), QStringLiteral("#123456"));
    }

    void getippteHTMLAngabe()
    {
        Notation(s, 0);
        FeldMarkieren(s);
        s.Tippen(QStringLiteral("#AB"));
        AblageBelegen(s, "alt");
        s.Klicken(Kopieren);
        QCOMPARE(Ablage(s), QStringLiteral("#AB"));

        // An empty field leaves an empty text, not an empty clipboard.
        FeldMarkieren(s);
        s.Taste(QStringLiteral("BackSpace"));
        s.Klicken(Kopieren);
        int rc = -1;
        QCOMPARE(Ablage(s, QStringLiteral("UTF8_STRING"), &rc), QString());
        QCOMPARE(rc, 0);
        QVERIFY(Ziele(s).contains(QStringLiteral("UTF8_STRING")));
    }

    void logoOeffnetAdresse()
    {
        const QString aufruf = protokoll + QStringLiteral("/aufruf");
        const QString fertig = protokoll + QStringLiteral("/fertig");
        s.Klicken(Logo);
        QVERIFY2(Warten([&] { return QFile::exists(aufruf); }), "xdg-open was not started");
        QFile f(aufruf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), QStringLiteral(TINTARO_WEBADRESSE "\n"));

        // Not awaited: while the opener still runs, the program answers.
        QVERIFY(!QFile::exists(fertig));
        AblageBelegen(s, "alt");
        Notation(s, 1);
        s.Klicken(Kopieren);
        QCOMPARE(Ablage(s), QStringLiteral("RGB(18,52,86)"));
        QVERIFY(!QFile::exists(fertig));

        // Its failure is not reported: once it has ended and the program
        // has handled what came since.
        OeffnerEnden();
        QVERIFY(Warten([&] { return QFile::exists(fertig) && Oeffner().isEmpty(); }));
        s.Abwarten();
        QVERIFY(Meldungsfenster(s).isEmpty());
    }

    // The second press of a double click is no second click: the page
    // opens once, round after round.
    void logoDoppelklick()
    {
        for (int runde = 1; runde <= 4; ++runde) {
            const auto vorher = Aufrufe().size();
            // Each round a few pixels further down the logo, so that its first
            // press starts a double click of its own.
            s.Bewegen(Logo + QPoint(0, 6 * runde));
            s.Xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                       QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
            QVERIFY2(Warten([&] { return Aufrufe().size() > vorher; }),
                     qPrintable(QStringLiteral("round %1").arg(runde)));
            // The program has handled both presses, and every opener it
            // started (it waits until one runs) has made its note.
            s.Abwarten();
            QVERIFY(Warten([&] {
                const QStringList aufrufe = Aufrufe();
                for (const QString& nummer : Oeffner())
                    if (!aufrufe.contains(nummer))
                        return false;
                return true;
            }));
            QCOMPARE(Aufrufe().size(), vorher + 1);
        }
    }

    // Another program takes the clipboard after the click but before the
    // program's claim reaches the X server, which then refuses the claim as
    // older than the rival's.
    void fremdeAblageGewinnt_data()
    {
        QTest::addColumn<QPoint>("knopf");
        QTest::newRow("Zwischenablage") << Kopieren;
        QTest::newRow("ZwischenablageEnde") << KopierenBeenden;
    }

    void fremdeAblageGewinnt()
    {
        QFETCH(QPoint, knopf);
        Sitzung t;
        QVERIFY(t.Bereit());
        QVERIFY(t.Starten());
        t.Klicken(RotPfeilRechts);
        const pid_t pid = static_cast<pid_t>(t.Prozessnummer());

        // The click waits in the program's queue while the rival holds the
        // server; the program's claim then waits behind the grab.
        QVERIFY(Signalisieren(pid, SIGSTOP));
        t.Bewegen(knopf);
        t.Xdotool({QStringLiteral("click"), QStringLiteral("1")});
        QProcess rivale;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("DISPLAY"), t.Anzeige());
        rivale.setProcessEnvironment(umgebung);
        rivale.start(QStringLiteral(TINTARO_ABLAGENRIVALE), {QStringLiteral("fremd")});
        QVERIFY(rivale.waitForReadyRead(5000));
        QCOMPARE(rivale.readLine().trimmed(), QByteArray("gegriffen"));
        Signalisieren(pid, SIGCONT);
        // The program handles the click before it hears of the rival's claim,
        // which would give it a newer time: its main thread then waits for
        // the server's answer behind the grab (a wait on a condition while
        // another thread reads the connection), and keeps waiting.
        int still = 0;
        QVERIFY2(Warten([&] { return (still = WartetAufDenServer(pid) ? still + 1 : 0) >= 5; }),
                 "the program's claim did not wait behind the grab");
        rivale.write("los\n");
        QVERIFY(rivale.waitForReadyRead(5000));
        QCOMPARE(rivale.readLine().trimmed(), QByteArray("gesetzt"));

        QVERIFY2(Warten([&] { return !Meldungsfenster(t).isEmpty(); }), "no error box");
        QCOMPARE(Ablage(t), QStringLiteral("fremd"));
        QVERIFY(t.ProgrammLaeuft());

        // The box the default error handler shows; the message itself is
        // checked in e2e_zwischenablage.
        const QString box = Meldungsfenster(t).section(u'\n', 0, 0);
        t.Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box});
        t.Taste(QStringLiteral("Return"));
        QVERIFY(Warten([&] { return Meldungsfenster(t).isEmpty(); }));

        // The window stayed open and a second try goes through.
        QVERIFY(t.ProgrammLaeuft());
        t.Fokussieren();
        t.Klicken(knopf);
        QCOMPARE(Ablage(t), QStringLiteral("#010000"));
        QVERIFY2(rivale.state() == QProcess::NotRunning || rivale.waitForFinished(3000),
                 "the rival kept the clipboard");
        if (knopf == KopierenBeenden) {
            QCOMPARE(t.AufEndeWarten(), 0);
            QCOMPARE(Ablage(t), QStringLiteral("#010000"));
        }
    }

private:
    // The process numbers of the calls noted so far.
    QStringList Aufrufe() const
    {
        QFile f(protokoll + QStringLiteral("/aufrufe"));
        QStringList nummern;
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray& zeile : f.readAll().split('\n'))
                if (!zeile.isEmpty())
                    nummern << QString::fromLatin1(zeile.split(' ').value(0));
        return nummern;
    }

    void OeffnerEnden()
    {
        QFile weiter(protokoll + QStringLiteral("/weiter"));
        QVERIFY(weiter.open(QIODevice::WriteOnly));
    }

    // The process numbers of the openers still running.
    QStringList Oeffner() const
    {
        const QByteArray skript = werkzeuge.filePath(QStringLiteral("xdg-open")).toLocal8Bit();
        QStringList nummern;
        for (const QString& p : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(p));
            if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().split('\0').contains(skript))
                nummern << p;
        }
        return nummern;
    }

    QTemporaryDir werkzeuge;
    QString protokoll; // the opener's notes for the current case
    int faelle = 0;
    Sitzung s;
};

QTEST_GUILESS_MAIN(E2eAusgabe)
#include "e2e_ausgabe.moc"
