// SPDX-License-Identifier: GPL-3.0-or-later
// What a compositor may do to the program's windows: weston maximises and
// full-screens any window on its key bindings. Natively on Wayland every
// window takes the configured size and comes back to its own; the program
// survives every sequence, also for the colour dialog and the message box,
// and ends with exit code 0.
#include "privatbus.h"
#include "sitzung.h"

#include <QStandardPaths>
#include <QTest>

#include <csignal>

namespace {

const QPoint Kopieren(164 + 12, 205 + 10);
const QPoint WindowsKnopf(237 + 42, 180 + 10);
const QPoint Lupenmitte(172 + 24, 9 + 22);
// The window's own title bar natively, above the client area.
const QPoint Titel(100, -12);
const QPoint Schliessen(328 - 12, -12);
const QPoint Minimieren(328 - 24 - 12, -12);

const QString Maximieren = QStringLiteral("super+shift+m");
const QString Vollbild = QStringLiteral("super+shift+f");

bool Fehlt(const QStringList& programme)
{
    for (const QString& programm : programme)
        if (QStandardPaths::findExecutable(programm).isEmpty())
            return true;
    return false;
}

} // namespace

class E2eZustaende : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nativ_data()
    {
        QTest::addColumn<int>("skala");
        QTest::addColumn<QStringList>("umgebung");
        // At 100 % the program would choose XWayland under weston.
        QTest::newRow("weston at 1, natively") << 1 << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland")};
        QTest::newRow("weston at 2, program's choice") << 2 << QStringList();
    }

    void nativ()
    {
        QFETCH(int, skala);
        QFETCH(QStringList, umgebung);
        if (Fehlt({QStringLiteral("weston"), QStringLiteral("Xvfb"), QStringLiteral("xdotool")}))
            QSKIP("weston, Xvfb or xdotool not installed");
        Sitzung s(Kompositorart::Weston, skala, false);
        QVERIFY2(s.Bereit(), qPrintable(s.KompositorProtokoll()));
        PrivaterBus bus(s.Ordner());
        // Everything the program printed, for the protocol error it would
        // end with.
        QString ausgabe;
        auto gesagt = [&] { return ausgabe += s.Programmausgabe(); };
        QVERIFY2(s.Starten(umgebung << bus.Umgebung()), qPrintable(gesagt()));
        QCOMPARE(s.Plattform(), QStringLiteral("wayland"));
        const QSize eigene = s.InhaltGroesse();
        QCOMPARE(eigene, QSize(328, 296) * skala);

        // Each request, then a repaint: the frame after the configure is
        // where a surface of the wrong size ended the connection. The window
        // is back at its size before the next request.
        const QStringList folge{Maximieren, Vollbild, Maximieren, Maximieren, Vollbild, Vollbild};
        for (const QString& tasten : folge) {
            s.Fokussieren();
            s.Taste(tasten);
            s.Bewegen(Kopieren);
            s.Bewegen(WindowsKnopf);
            const bool zurueck = Warten(
                [&] { return !s.ProgrammLaeuft() || (s.FensterSuchen() && s.InhaltGroesse() == eigene); }, 15000);
            QVERIFY2(s.ProgrammLaeuft(), qPrintable(tasten + QStringLiteral(": the program ended\n") + gesagt()));
            if (!zurueck) {
                const QString datei = QDir::temp().filePath(QStringLiteral("e2e_zustaende.png"));
                s.Bildschirm().save(datei);
                QFAIL(qPrintable(tasten + QStringLiteral(": not back at its size, see ") + datei));
            }
        }
        // A double click on the title bar maximises nothing.
        s.Bewegen(Titel);
        s.Xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                   QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
        // The pointer then rests on the title bar, and a cursor theme with a
        // longer arrow (Debian 13's) covers the colour preview's top edge,
        // which FensterSuchen looks for.
        s.ZeigerParken();
        s.Abwarten();
        QVERIFY2(s.FensterSuchen(), qPrintable(gesagt()));
        QCOMPARE(s.InhaltGroesse(), eigene);

        // The colour dialog, maximised and full-screened while it is open.
        s.Fokussieren();
        s.Klicken(WindowsKnopf);
        QVERIFY2(Warten([&] { return s.MeldungSichtbar(); }), "no colour dialog");
        for (const QString& tasten : {Maximieren, Vollbild}) {
            s.Taste(tasten);
            s.ZeigerParken();
            s.Abwarten();
            QVERIFY2(s.ProgrammLaeuft(), qPrintable(tasten + u'\n' + gesagt()));
        }
        s.Taste(QStringLiteral("Escape"));
        QVERIFY2(Warten([&] { return !s.MeldungSichtbar(); }), "the colour dialog did not close");

        // The message box: no portal on this bus, so picking fails.
        s.Fokussieren();
        s.Klicken(Lupenmitte);
        QVERIFY2(Warten([&] { return s.MeldungSichtbar(); }),
                 qPrintable(QStringLiteral("no error box\n") + gesagt()));
        s.Taste(Maximieren);
        s.ZeigerParken();
        s.Abwarten();
        QVERIFY2(s.ProgrammLaeuft(), qPrintable(gesagt()));
        QVERIFY2(s.MeldungSchliessen(), "the error box did not close");

        QVERIFY2(Warten([&] { return s.FensterSuchen() && s.InhaltGroesse() == eigene; }), qPrintable(gesagt()));
        if (skala == 2) {
            s.Klicken(Schliessen);
            QCOMPARE(s.AufEndeWarten(5000), 0);
        } else {
            // Minimised by its own title bar: weston hides the window, and
            // without a task bar there is no way back; the program lives on
            // and a desktop's request to end still ends it cleanly.
            s.Klicken(Minimieren);
            s.Abwarten();
            QVERIFY2(Warten([&] { return !s.FensterSuchen(); }), "the window was not minimised");
            QTest::qWait(1000);
            QVERIFY2(s.ProgrammLaeuft(), qPrintable(QStringLiteral("minimised: the program ended\n") + gesagt()));
            QVERIFY(Signalisieren(s.Prozessnummer(), SIGTERM));
            QCOMPARE(s.AufEndeWarten(5000), 0);
        }
        QVERIFY2(!gesagt().contains(QLatin1String("does not match")), qPrintable(ausgabe));
    }
};

QTEST_GUILESS_MAIN(E2eZustaende)
#include "e2e_zustaende.moc"
