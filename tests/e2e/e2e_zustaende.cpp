// SPDX-License-Identifier: GPL-3.0-or-later
// What a compositor may do to the program's windows: weston maximises and
// full-screens any window on its key bindings, and its X window manager
// maximises an X window on a frame double click. Natively on Wayland every
// window takes the configured size and comes back to its own; through
// XWayland the windows come back to their own size with no maximised or
// full-screen state left. The program survives every sequence, also for
// the colour dialog and the message box, and ends with exit code 0. The
// windows' own title bars natively show the whole title and no button the
// window cannot do.
#include "bildmessung.h"
#include "privatbus.h"
#include "sitzung.h"
#include "xverbindung.h"

#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <functional>

namespace {

const QPoint Kopieren(164 + 12, 205 + 10);
const QPoint WindowsKnopf(237 + 42, 180 + 10);
const QPoint Lupenmitte(172 + 24, 9 + 22);
const QPoint RotFeld(196 + 13, 70 + 10);
// The window's own title bar natively, above the client area.
const int LeistenHoehe = 24;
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

// A field left empty: its error box, with the shortest message there is.
void FeldLeeren(Sitzung& s)
{
    s.Fokussieren();
    s.Klicken(RotFeld);
    for (const char* tasten : {"shift", "ctrl+a", "Delete", "Tab"})
        s.Taste(QLatin1String(tasten));
}

QString XFenster(Sitzung& s, const char* titel)
{
    return s
        .DesktopBefehl(QStringLiteral("xdotool"),
                       {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                        QLatin1String(titel)})
        .trimmed()
        .section(u'\n', 0, 0);
}

bool GrosserZustand(const QStringList& zustand)
{
    return std::any_of(zustand.begin(), zustand.end(), [](const QString& name) {
        return name.startsWith(QLatin1String("_NET_WM_STATE_MAXIMIZED")) || name == "_NET_WM_STATE_FULLSCREEN";
    });
}

// Does what makes the X window manager resize the window (once more where
// the input went amiss and nothing changed), then waits until the window is
// back at its size with no maximised or full-screen state. Empty when it is.
QString Zurueck(XVerbindung& x, quint32 fenster, QSize eigene, const std::function<void()>& anstoss)
{
    x.NeueGroessen();
    QList<QSize> groessen;
    bool veraendert = false;
    for (int versuch = 0; versuch < 3 && !veraendert; ++versuch) {
        anstoss();
        veraendert = Warten(
            [&] {
                groessen += x.NeueGroessen();
                return std::any_of(groessen.begin(), groessen.end(), [&](QSize g) { return g != eigene; });
            },
            5000);
    }
    if (!veraendert)
        return QStringLiteral("the window manager did not resize the window");
    const bool zurueck =
        Warten([&] { return x.Fenstergroesse(fenster) == eigene && !GrosserZustand(x.Zustand(fenster)); }, 15000);
    groessen += x.NeueGroessen();
    QStringList folge;
    for (const QSize g : groessen)
        folge << QStringLiteral("%1x%2").arg(g.width()).arg(g.height());
    if (!zurueck || x.Groessengrenzen(fenster) != std::make_pair(eigene, eigene))
        return QStringLiteral("sizes %1, state '%2'").arg(folge.join(u' '), x.Zustand(fenster).join(u' '));
    return {};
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

    // Through XWayland weston's X window manager resizes the X window on its
    // keys and tells no state, and maximises it on a double click on its
    // frame's title: each time the window, the colour dialog and the message
    // box come back to their size, their size hints still fixed.
    void xwayland_data()
    {
        QTest::addColumn<int>("skala");
        QTest::addColumn<QStringList>("umgebung");
        QTest::newRow("weston at 1, program's choice") << 1 << QStringList();
        QTest::newRow("weston at 1, no WAYLAND_DISPLAY") << 1 << QStringList{QStringLiteral("-WAYLAND_DISPLAY")};
        QTest::newRow("weston at 2, X client") << 2 << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb")};
    }

    void xwayland()
    {
        QFETCH(int, skala);
        QFETCH(QStringList, umgebung);
        if (Fehlt({QStringLiteral("weston"), QStringLiteral("Xvfb"), QStringLiteral("xdotool"),
                   QStringLiteral("Xwayland")}))
            QSKIP("weston, Xvfb, xdotool or Xwayland not installed");
        Sitzung s(Kompositorart::Weston, skala, true);
        QVERIFY2(s.Bereit(), qPrintable(s.KompositorProtokoll()));
        XVerbindung x(s.XWaylandAnzeige());
        QVERIFY2(x.Offen(), qPrintable(QStringLiteral("no connection to XWayland at ") + s.XWaylandAnzeige()));
        QString ausgabe;
        auto gesagt = [&] { return ausgabe += s.Programmausgabe(); };
        QVERIFY2(s.Starten(umgebung), qPrintable(gesagt()));
        QCOMPARE(s.Plattform(), QStringLiteral("xcb"));
        const quint32 fenster = s.Fenster().toUInt(nullptr, 0);
        const QSize eigene = x.Fenstergroesse(fenster);
        QCOMPARE(eigene, QSize(328, 296));
        QVERIFY(x.Verfolgen(fenster));
        const QSize aufSchirm = s.InhaltGroesse();
        const int titel = s.TitelleistenHoehe() / s.FensterSkala();
        QVERIFY2(titel > 4, qPrintable(QString::number(titel)));
        auto sichtbarZurueck = [&] {
            s.ZeigerParken();
            return Warten([&] { return s.FensterSuchen() && s.InhaltGroesse() == aufSchirm; });
        };

        for (const QString& tasten : {Maximieren, Vollbild, Maximieren, Vollbild}) {
            const QString fehler = Zurueck(x, fenster, eigene, [&] {
                s.Fokussieren();
                s.Taste(tasten);
            });
            QVERIFY2(fehler.isEmpty(), qPrintable(tasten + QStringLiteral(": ") + fehler + u'\n' + gesagt()));
            QVERIFY2(sichtbarZurueck(), qPrintable(tasten + QStringLiteral(": not back on the screen")));
        }
        // Twice: weston 10 kept the first maximised state and took the
        // second double click for its end. weston 14 takes a click on its
        // frame only once the pointer has moved inside it.
        for (int mal = 1; mal <= 2; ++mal) {
            const QString fehler = Zurueck(x, fenster, eigene, [&] {
                s.Bewegen(QPoint(99, -titel / 2));
                s.Bewegen(QPoint(100, -titel / 2));
                s.Xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                           QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("1")});
            });
            QVERIFY2(fehler.isEmpty(),
                     qPrintable(QStringLiteral("double click %1: %2\n").arg(mal).arg(fehler) + gesagt()));
            QVERIFY2(sichtbarZurueck(),
                     qPrintable(QStringLiteral("double click %1: not back on the screen").arg(mal)));
        }

        // The colour dialog and the message box, each maximised and
        // full-screened by the keys.
        s.Fokussieren();
        s.Klicken(WindowsKnopf);
        QString dialog;
        QVERIFY2(Warten([&] { return !(dialog = XFenster(s, "^Farbe$")).isEmpty(); }), "no colour dialog");
        for (int box = 0; box < 2; ++box) {
            const quint32 id = dialog.toUInt(nullptr, 0);
            const QSize groesse = x.Fenstergroesse(id);
            QVERIFY(x.Verfolgen(id));
            for (const QString& tasten : {Maximieren, Vollbild}) {
                const QString fehler = Zurueck(x, id, groesse, [&] { s.Taste(tasten); });
                QVERIFY2(fehler.isEmpty(),
                         qPrintable(QStringLiteral("%1, %2: %3\n").arg(dialog, tasten, fehler) + gesagt()));
            }
            if (box == 0) {
                s.Taste(QStringLiteral("Escape"));
                // Gone on the X server before weston takes it off the
                // screen, where it would still take the clicks.
                QVERIFY2(Warten([&] { return XFenster(s, "^Farbe$").isEmpty(); }) && sichtbarZurueck(),
                         "the colour dialog did not close");
                FeldLeeren(s);
                QVERIFY2(Warten([&] { return !(dialog = XFenster(s, "^Ostrelund Tintaro$")).isEmpty(); }),
                         qPrintable(QStringLiteral("no error box\n") + gesagt()));
            }
        }
        QVERIFY2(s.MeldungSchliessen(), "the error box did not close");
        QVERIFY2(s.ProgrammLaeuft(), qPrintable(gesagt()));
        // The field is still empty: leaving it would show the box again.
        QVERIFY(Signalisieren(s.Prozessnummer(), SIGTERM));
        QCOMPARE(s.AufEndeWarten(5000), 0);
    }

    // The message box's own title bar natively: the close button only, as
    // the colour dialog's, and the whole title, also in the narrowest box.
    void titelleisten_data()
    {
        QTest::addColumn<int>("skala");
        QTest::newRow("weston at 1") << 1;
        QTest::newRow("weston at 2") << 2;
    }

    void titelleisten()
    {
        QFETCH(int, skala);
        if (Fehlt({QStringLiteral("weston"), QStringLiteral("Xvfb"), QStringLiteral("xdotool")}))
            QSKIP("weston, Xvfb or xdotool not installed");
        Sitzung s(Kompositorart::Weston, skala, false);
        QVERIFY2(s.Bereit(), qPrintable(s.KompositorProtokoll()));
        PrivaterBus bus(s.Ordner());
        QString ausgabe;
        auto gesagt = [&] { return ausgabe += s.Programmausgabe(); };
        QVERIFY2(s.Starten({bus.Umgebung()}), qPrintable(gesagt()));
        QCOMPARE(s.Plattform(), QStringLiteral("wayland"));
        const int k = s.FensterSkala();
        const int hoehe = LeistenHoehe * k;
        s.ZeigerParken();
        const QRect feld(s.FensterGeometrie().topLeft() - QPoint(0, hoehe), QSize(328 * k, hoehe));
        const Leistenbild haupt = LeisteLesen(s.Bildschirm(), feld);
        QVERIFY2(!haupt.tinte.isEmpty() && haupt.tinte.contains(true), "no title bar above the window");

        // The colour dialog, the box of the missing portal and that of an
        // emptied field.
        const std::function<void()> oeffnen[] = {[&] { s.Klicken(WindowsKnopf); }, [&] { s.Klicken(Lupenmitte); },
                                                 [&] { FeldLeeren(s); }};
        for (int fall = 0; fall < 3; ++fall) {
            s.Fokussieren();
            oeffnen[fall]();
            QVERIFY2(Warten([&] { return s.MeldungSichtbar(); }),
                     qPrintable(QStringLiteral("no box %1\n").arg(fall) + gesagt()));
            s.ZeigerParken();
            std::optional<Leistenbild> box;
            QVERIFY2(Warten([&] {
                         const QImage bild = s.Bildschirm();
                         box = LeisteFinden(bild, {haupt.farbe, bild.pixel(feld.topLeft())}, hoehe, feld);
                         return box.has_value();
                     }),
                     qPrintable(QStringLiteral("box %1 has no title bar of its own").arg(fall)));
            const QString fehler = LeistenVergleich(*box, haupt, LeistenHoehe * k, 2 * k, fall > 0 ? 2 : 0);
            if (!fehler.isEmpty()) {
                const QString datei = QDir::temp().filePath(QStringLiteral("e2e_zustaende_leiste.png"));
                s.Bildschirm().save(datei);
                QFAIL(qPrintable(QStringLiteral("box %1: %2, see %3").arg(fall).arg(fehler, datei)));
            }
            if (fall == 0)
                s.Taste(QStringLiteral("Escape"));
            else
                QVERIFY2(s.MeldungSchliessen(), "the box did not close");
            QVERIFY2(Warten([&] { return !s.MeldungSichtbar(); }),
                     qPrintable(QStringLiteral("box %1 stays").arg(fall)));
        }
        QVERIFY(Signalisieren(s.Prozessnummer(), SIGTERM));
        QCOMPARE(s.AufEndeWarten(5000), 0);
    }
};

QTEST_GUILESS_MAIN(E2eZustaende)
#include "e2e_zustaende.moc"
