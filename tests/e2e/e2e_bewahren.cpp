// SPDX-License-Identifier: GPL-3.0-or-later
// What stays on the clipboard after the program has ended, by copy-and-close
// or by the title bar's close button: with no clipboard manager, with
// xclipboard (running, or stopped while the user copies) and with stand-in
// managers that never answer, die when asked, answer late, or answer without
// keeping anything. The program runs with a PATH that holds no clipboard
// tool (no xclip, xsel or wl-copy): it keeps the text with its own keeper.
// Every case runs several rounds, each with a new colour, so that neither an
// occasional loss nor a stale text can pass.
#include "sitzung.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>

#include <csignal>
#include <memory>

#ifndef TINTARO_VERWALTER
#error "TINTARO_VERWALTER must name the stand-in clipboard manager"
#endif
#ifndef TINTARO_SCHLIESSEN
#error "TINTARO_SCHLIESSEN must name the close-button stand-in"
#endif

namespace {

const QPoint Kopieren(176, 215);
const QPoint KopierenBeenden(203, 215);
const QPoint RotPfeilRechts(38 + 155 - 6, 80);
constexpr int Runden = 3;

QString Ablage(Sitzung& s, const QString& ziel = QStringLiteral("UTF8_STRING"))
{
    return s.Befehl(QStringLiteral("xclip"),
                    {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                     QStringLiteral("-t"), ziel});
}

void AblageBelegen(Sitzung& s, const QByteArray& daten)
{
    s.Befehl(QStringLiteral("xclip"), {QStringLiteral("-sel"), QStringLiteral("clip"), QStringLiteral("-in")},
             nullptr, daten);
}

// The program's keepers still running on this display (the one named on
// their command line).
int Halter(const QString& anzeige)
{
    int anzahl = 0;
    const QStringList prozesse = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& p : prozesse) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(p));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> argumente = cmdline.readAll().split('\0');
        if (argumente.value(0).endsWith("/tintaro-ablage") && argumente.value(2) == anzeige.toLatin1()
            && VonDiesemTest(p))
            ++anzahl;
    }
    return anzahl;
}

// A client of the test's display that the test itself watches.
std::unique_ptr<QProcess> Starten(Sitzung& s, const QString& programm, const QStringList& argumente)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("DISPLAY"), s.Anzeige());
    p->setProcessEnvironment(umgebung);
    p->start(programm, argumente);
    return p->waitForStarted(5000) ? std::move(p) : nullptr;
}

bool ZeileLesen(QProcess& p, const QByteArray& erwartet, int ms = 5000)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!p.canReadLine() && uhr.elapsed() < ms)
        p.waitForReadyRead(100);
    return p.canReadLine() && p.readLine().trimmed() == erwartet;
}

void Beenden(std::unique_ptr<QProcess>& p)
{
    if (!p)
        return;
    Signalisieren(p->processId(), SIGCONT);
    p->kill();
    p->waitForFinished(2000);
    p.reset();
}

} // namespace

class E2eBewahren : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(ohneWerkzeuge.isValid()); }

    void nachDemEnde_data()
    {
        QTest::addColumn<QString>("verwalter");
        QTest::addColumn<bool>("titelleiste");
        for (const char* verwalter :
             {"keiner", "xclipboard", "xclipboard angehalten", "schweigt", "stirbt", "spaet", "luegt"}) {
            QTest::addRow("%s, copy-and-close", verwalter) << QString::fromLatin1(verwalter) << false;
            QTest::addRow("%s, title bar", verwalter) << QString::fromLatin1(verwalter) << true;
        }
    }

    void nachDemEnde()
    {
        QFETCH(QString, verwalter);
        QFETCH(bool, titelleiste);
        Sitzung t;
        QVERIFY(t.Bereit());
        const bool xclipboard = verwalter.startsWith(QLatin1String("xclipboard"));
        for (int runde = 1; runde <= Runden; ++runde) {
            const QString erwartet =
                QStringLiteral("#%1").arg(runde, 2, 10, QLatin1Char('0')) + QStringLiteral("0000");
            const QByteArray wo = QStringLiteral("round %1, expected %2").arg(runde).arg(erwartet).toUtf8();
            if (!verwalterLaeuft() && verwalter != QLatin1String("keiner"))
                QVERIFY2(VerwalterStarten(t, verwalter), wo);
            QVERIFY2(t.Starten({QStringLiteral("PATH=") + ohneWerkzeuge.path()}), wo);
            if (verwalter == QLatin1String("xclipboard angehalten")) {
                // The manager has the colour copied before, then stops.
                t.Klicken(Kopieren);
                QVERIFY2(Warten([&] { return t.AuswahlBesitzer("CLIPBOARD") == Sitzung::Besitzer::Anderer; }),
                         wo + ": xclipboard did not take the copy");
                QVERIFY2(Signalisieren(manager->processId(), SIGSTOP), wo + ": xclipboard has ended");
            }
            for (int i = 0; i < runde; ++i)
                t.Klicken(RotPfeilRechts);
            ProgrammBeenden(t, titelleiste);
            QVERIFY2(t.AufEndeWarten(10000) == 0, wo);

            // xclipboard, once it holds the text, offers no MIME names.
            QStringList ziele{QStringLiteral("UTF8_STRING"), QStringLiteral("STRING"), QStringLiteral("TEXT")};
            if (verwalter != QLatin1String("xclipboard"))
                ziele << QStringLiteral("text/plain") << QStringLiteral("text/plain;charset=utf-8");
            for (const QString& ziel : ziele) {
                const QString gelesen = Ablage(t, ziel);
                // On a failure: xclip's own word, the keepers, who serves
                // the clipboard now, and a second read.
                if (gelesen != erwartet) {
                    const auto xclip = Starten(t, QStringLiteral("xclip"),
                                               {QStringLiteral("-o"), QStringLiteral("-selection"),
                                                QStringLiteral("clipboard"), QStringLiteral("-t"), ziel});
                    QVERIFY(xclip && xclip->waitForFinished(15000));
                    QFAIL(wo + " as " + ziel.toUtf8() + ", read " + gelesen.toUtf8() + "; keepers "
                          + QByteArray::number(Halter(t.Anzeige())) + ", the owner offers "
                          + Ablage(t, QStringLiteral("TARGETS")).simplified().toUtf8() + "; read again: "
                          + xclip->readAllStandardOutput() + " (exit " + QByteArray::number(xclip->exitCode())
                          + ", " + xclip->readAllStandardError().trimmed() + ')');
                }
            }
            NachDemVerwalter(t, verwalter, erwartet, wo);
            if (QTest::currentTestFailed())
                return;
            if (!xclipboard)
                QVERIFY2(Warten([&] { return Halter(t.Anzeige()) == 1; }), wo + ": not one keeper");
        }
        // The keeper serves until another program takes the clipboard.
        AblageBelegen(t, "neu");
        QVERIFY2(Warten([&] { return Halter(t.Anzeige()) == 0; }), "the keeper did not end");
        // xclip claims from the process it leaves behind, so a little later
        // than its start returns; a manager then takes the new text over.
        QVERIFY2(Warten([&] { return Ablage(t) == QLatin1String("neu"); }), qPrintable(Ablage(t)));
        Beenden(manager);
    }

    // Without its keeper beside it the program says so and stays open, the
    // text still on the clipboard; the title bar then closes it after the
    // same message.
    void ohneHalter()
    {
        Sitzung t;
        QVERIFY(t.Bereit());
        QVERIFY(t.Starten());
        QVERIFY(QFile::remove(t.Ordner() + QStringLiteral("/tintaro-ablage")));
        t.Klicken(RotPfeilRechts);
        t.Klicken(KopierenBeenden);
        QVERIFY2(Warten([&] { return !Meldungsfenster(t).isEmpty(); }), "no error box");
        QVERIFY(t.ProgrammLaeuft());
        QCOMPARE(Ablage(t), QStringLiteral("#010000"));
        MeldungSchliessen(t);
        if (QTest::currentTestFailed())
            return;

        t.Befehl(QStringLiteral(TINTARO_SCHLIESSEN), {t.Fenster()});
        QVERIFY2(Warten([&] { return !Meldungsfenster(t).isEmpty(); }), "no error box at the title bar's close");
        MeldungSchliessen(t);
        QCOMPARE(t.AufEndeWarten(10000), 0);
    }

    // A desktop's request to end (a logout's or "force quit"'s SIGTERM,
    // Ctrl+C's SIGINT, a closing terminal's SIGHUP) ends the program as its
    // close button does: the text kept, nothing saved.
    void signalEnde_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    void signalEnde()
    {
        QFETCH(int, signal);
        Sitzung t;
        QVERIFY(t.Bereit());
        QVERIFY(t.Starten({QStringLiteral("PATH=") + ohneWerkzeuge.path()}));
        const bool palette = QFile::exists(t.PalettenDatei());
        t.Klicken(RotPfeilRechts);
        t.Klicken(Kopieren);
        QVERIFY(Warten([&] { return Ablage(t) == QLatin1String("#010000"); }));
        QVERIFY(Signalisieren(t.Prozessnummer(), signal));
        QCOMPARE(t.AufEndeWarten(10000), 0);
        QCOMPARE(Ablage(t), QStringLiteral("#010000"));
        QVERIFY2(Warten([&] { return Halter(t.Anzeige()) == 1; }), "not one keeper");
        QCOMPARE(QFile::exists(t.PalettenDatei()), palette);
    }

    // Started with -display, the program's keeper serves that display, not
    // the one $DISPLAY names.
    void andereAnzeige()
    {
        Sitzung t;
        XServer anderer;
        QVERIFY(t.Bereit() && anderer.Laeuft());
        QVERIFY(t.Starten(
            {QStringLiteral("DISPLAY=") + anderer.Anzeige(), QStringLiteral("PATH=") + ohneWerkzeuge.path()},
            {QStringLiteral("-display"), t.Anzeige()}));
        t.Klicken(RotPfeilRechts);
        t.Klicken(KopierenBeenden);
        QCOMPARE(t.AufEndeWarten(10000), 0);
        QCOMPARE(Ablage(t), QStringLiteral("#010000"));
        QVERIFY2(Warten([&] { return Halter(t.Anzeige()) == 1; }), "not one keeper on the program's display");
    }

    // Another program that copies just after the click keeps its text: the
    // hand-over never replaces it.
    void rivale_data()
    {
        QTest::addColumn<int>("verzug");
        for (int verzug : {0, 20, 60})
            QTest::addRow("%d ms after the click", verzug) << verzug;
    }

    void rivale()
    {
        QFETCH(int, verzug);
        Sitzung t;
        QVERIFY(t.Bereit());
        QVERIFY(t.Starten({QStringLiteral("PATH=") + ohneWerkzeuge.path()}));
        t.Klicken(RotPfeilRechts);
        t.Bewegen(KopierenBeenden);
        t.Xdotool({QStringLiteral("click"), QStringLiteral("1")});
        QThread::msleep(static_cast<unsigned long>(verzug));
        AblageBelegen(t, "fremd");
        QCOMPARE(t.AufEndeWarten(10000), 0);
        QCOMPARE(Ablage(t), QStringLiteral("fremd"));
        QVERIFY2(Warten([&] { return Halter(t.Anzeige()) == 0; }), "a keeper still runs");
    }

    // The keeper takes the clipboard over with the time the program took it
    // at: with a later one the server would refuse another program whose
    // click came in between.
    void besitzzeit()
    {
        Sitzung t;
        QVERIFY(t.Bereit());
        QVERIFY(t.Starten({QStringLiteral("PATH=") + ohneWerkzeuge.path()}));
        t.Klicken(RotPfeilRechts);
        t.Klicken(Kopieren);
        QVERIFY(Warten([&] { return Ablage(t) == QLatin1String("#010000"); }));
        const quint32 zeit = t.AuswahlZeit("CLIPBOARD");
        QVERIFY(zeit != 0);
        t.Befehl(QStringLiteral(TINTARO_SCHLIESSEN), {t.Fenster()});
        QCOMPARE(t.AufEndeWarten(10000), 0);
        QCOMPARE(Ablage(t), QStringLiteral("#010000"));
        QVERIFY2(Halter(t.Anzeige()) == 1, "no keeper");
        QCOMPARE(t.AuswahlZeit("CLIPBOARD"), zeit);
    }

    // Two programs ended by copy-and-close within a few milliseconds both
    // end without a message, the later click's text on the clipboard. The
    // second program is held until the first one's keeper has the
    // clipboard, so its click comes in after that claim though it was made
    // before.
    void zweiProgramme()
    {
        Sitzung t;
        QVERIFY(t.Bereit());
        QVERIFY(t.Starten());
        t.Klicken(RotPfeilRechts);
        QProcess zweites;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("DISPLAY"), t.Anzeige());
        umgebung.insert(QStringLiteral("HOME"), t.Heim());
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        zweites.setProcessEnvironment(umgebung);
        zweites.start(t.Ordner() + QStringLiteral("/tintaro"), {});
        QString fenster;
        QVERIFY(Warten(
            [&] {
                const QStringList alle =
                    t.Befehl(QStringLiteral("xdotool"),
                             {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                              QStringLiteral("^Ostrelund Tintaro 2\\.9\\.2$")})
                        .split(u'\n', Qt::SkipEmptyParts);
                for (const QString& f : alle)
                    if (f.trimmed() != t.Fenster())
                        fenster = f.trimmed();
                return !fenster.isEmpty();
            },
            10000));
        t.Xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), fenster, QStringLiteral("0"),
                   QStringLiteral("0")});
        const auto klick = [&fenster](QPoint p) {
            return QStringList{QStringLiteral("mousemove"), QStringLiteral("--window"), fenster,
                               QString::number(p.x()),      QString::number(p.y()),     QStringLiteral("click"),
                               QStringLiteral("1")};
        };
        t.Xdotool(klick(RotPfeilRechts) + klick(RotPfeilRechts));
        t.Abwarten(fenster);
        const QString erstes = t.Fenster();
        const auto zweitesNr = static_cast<pid_t>(zweites.processId());
        QVERIFY(Signalisieren(zweitesNr, SIGSTOP));
        t.Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), erstes,
                   QString::number(KopierenBeenden.x()), QString::number(KopierenBeenden.y()),
                   QStringLiteral("click"), QStringLiteral("1")});
        t.Xdotool(klick(KopierenBeenden));
        const int erstesEnde = t.AufEndeWarten(10000);
        Signalisieren(zweitesNr, SIGCONT);
        QCOMPARE(erstesEnde, 0);
        QVERIFY2(zweites.waitForFinished(10000), "the second program did not end");
        QCOMPARE(zweites.exitCode(), 0);
        QCOMPARE(Ablage(t), QStringLiteral("#020000"));
    }

    void cleanup() { Beenden(manager); }

private:
    bool verwalterLaeuft() const { return manager && manager->state() == QProcess::Running; }

    bool VerwalterStarten(Sitzung& t, const QString& verwalter)
    {
        if (verwalter.startsWith(QLatin1String("xclipboard"))) {
            manager = Starten(t, QStringLiteral("xclipboard"), {});
            return manager
                && !t.Befehl(QStringLiteral("xdotool"),
                             {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                              QStringLiteral("--class"), QStringLiteral("xclipboard")})
                        .isEmpty();
        }
        QStringList argumente{verwalter};
        if (verwalter == QLatin1String("spaet"))
            argumente << QStringLiteral("1500");
        manager = Starten(t, QStringLiteral(TINTARO_VERWALTER), argumente);
        return manager && ZeileLesen(*manager, "bereit");
    }

    static void ProgrammBeenden(Sitzung& t, bool titelleiste)
    {
        if (!titelleiste) {
            t.Klicken(KopierenBeenden);
            return;
        }
        t.Klicken(Kopieren);
        t.Befehl(QStringLiteral(TINTARO_SCHLIESSEN), {t.Fenster()});
    }

    // What each manager did with the hand-over, and the text once it is
    // done with it.
    void NachDemVerwalter(Sitzung& t, const QString& verwalter, const QString& erwartet, const QByteArray& wo)
    {
        if (verwalter == QLatin1String("xclipboard angehalten")) {
            QVERIFY2(Signalisieren(manager->processId(), SIGCONT), wo + ": xclipboard has ended");
            QVERIFY2(Warten([&] { return Halter(t.Anzeige()) == 0; }), wo + ": xclipboard did not take over");
        } else if (verwalter == QLatin1String("xclipboard")) {
            QVERIFY2(Warten([&] { return Halter(t.Anzeige()) == 0; }), wo + ": xclipboard did not take over");
        } else if (verwalter != QLatin1String("keiner")) {
            QVERIFY2(ZeileLesen(*manager, "gefragt"), wo + ": the manager was not asked");
            if (verwalter == QLatin1String("stirbt"))
                QVERIFY2(manager->waitForFinished(5000), wo);
            if (verwalter == QLatin1String("spaet"))
                QVERIFY2(ZeileLesen(*manager, "geantwortet"), wo);
        }
        QVERIFY2(Ablage(t) == erwartet, wo + " once the manager is done");
    }

    static QString Meldungsfenster(Sitzung& t)
    {
        return t
            .Befehl(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                     QStringLiteral("^Ostrelund Tintaro$")})
            .trimmed();
    }

    static void MeldungSchliessen(Sitzung& t)
    {
        const QString box = Meldungsfenster(t).section(u'\n', 0, 0);
        t.Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box});
        t.Taste(QStringLiteral("Return"));
        QVERIFY(Warten([&] { return Meldungsfenster(t).isEmpty(); }));
    }

    QTemporaryDir ohneWerkzeuge; // the program's PATH: no clipboard tool in it
    std::unique_ptr<QProcess> manager;
};

QTEST_GUILESS_MAIN(E2eBewahren)
#include "e2e_bewahren.moc"
