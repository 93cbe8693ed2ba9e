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
#include <QThread>
#include <QTest>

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

// The program's keepers still running on this display.
int Halter(const QString& anzeige)
{
    const QByteArray eintrag = "DISPLAY=" + anzeige.toLatin1() + '\0';
    int anzahl = 0;
    const QStringList prozesse = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& p : prozesse) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(p));
        QFile umgebung(QStringLiteral("/proc/%1/environ").arg(p));
        if (!cmdline.open(QIODevice::ReadOnly)
            || !cmdline.readAll().split('\0').value(0).endsWith("/tintaro-ablage"))
            continue;
        if (umgebung.open(QIODevice::ReadOnly) && ('\0' + umgebung.readAll()).contains('\0' + eintrag))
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
    ::kill(static_cast<pid_t>(p->processId()), SIGCONT);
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
                ::kill(static_cast<pid_t>(manager->processId()), SIGSTOP);
            }
            for (int i = 0; i < runde; ++i)
                t.Klicken(RotPfeilRechts);
            ProgrammBeenden(t, titelleiste);
            QVERIFY2(t.AufEndeWarten(10000) == 0, wo);

            // xclipboard, once it holds the text, offers no MIME names.
            QStringList ziele{QStringLiteral("UTF8_STRING"), QStringLiteral("STRING"), QStringLiteral("TEXT")};
            if (verwalter != QLatin1String("xclipboard"))
                ziele << QStringLiteral("text/plain") << QStringLiteral("text/plain;charset=utf-8");
            for (const QString& ziel : ziele)
                QVERIFY2(Ablage(t, ziel) == erwartet, wo + " as " + ziel.toUtf8());
            NachDemVerwalter(t, verwalter, erwartet, wo);
            if (QTest::currentTestFailed())
                return;
            if (!xclipboard)
                QVERIFY2(Warten([&] { return Halter(t.Anzeige()) == 1; }), wo + ": not one keeper");
        }
        // The keeper serves until another program takes the clipboard.
        AblageBelegen(t, "neu");
        QVERIFY2(Warten([&] { return Halter(t.Anzeige()) == 0; }), "the keeper did not end");
        QCOMPARE(Ablage(t), QStringLiteral("neu"));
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
            ::kill(static_cast<pid_t>(manager->processId()), SIGCONT);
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
