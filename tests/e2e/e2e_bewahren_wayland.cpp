// SPDX-License-Identifier: GPL-3.0-or-later
// The copied text after the program's end on a Wayland desktop (weston on
// the test's Xvfb): natively, where wl-copy keeps it, and through XWayland,
// where the program's own keeper does; read by Wayland programs (wl-paste)
// and, under XWayland, by X programs (xclip). Several rounds with a new text
// each, by copy-and-close and by the title bar's close button, with a
// stand-in wl-copy on the PATH that counts its starts: one hand-over per
// end. Another program's copy just after the click keeps its text. Natively
// a slow wl-copy holds up no end, and without wl-copy the program says so
// instead of losing the text.
#include "sitzung.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifndef DESKTOP_ART
#error "DESKTOP_ART must name the desktop under test"
#endif
#ifndef TINTARO_SCHLIESSEN
#error "TINTARO_SCHLIESSEN must name the close-button stand-in"
#endif

namespace {

const QPoint HTMLFeld(100, 215);
const QPoint Kopieren(164 + 12, 205 + 10);
const QPoint KopierenBeenden(191 + 12, 205 + 10);
// The window's own title bar natively on weston, above the client area.
const QPoint Schliessen(328 - 12, -12);
// Natively a lost text is a race with the exit that the text often wins:
// enough rounds that a loss shows.
constexpr int Runden = 6;
constexpr Desktop Art = DESKTOP_ART == 1 ? Desktop::Wayland : Desktop::XWayland;

void HTMLTippen(Sitzung& s, const QString& text)
{
    s.Klicken(HTMLFeld);
    s.Taste(QStringLiteral("End"));
    s.Taste(QStringLiteral("shift+Home"));
    s.Tippen(text);
}

// A close by the title bar: weston's frame under XWayland asks the window
// with WM_DELETE_WINDOW, as the stand-in does; natively the window's own.
void TitelleisteSchliessen(Sitzung& s)
{
    if (Art == Desktop::XWayland)
        s.DesktopBefehl(QStringLiteral(TINTARO_SCHLIESSEN), {s.Fenster()});
    else
        s.Klicken(Schliessen);
}

// A wl-copy that notes each start in a file and then runs the real one,
// after `verzug` seconds (a busy machine or compositor, slow to connect):
// without a child process meanwhile, as wl-copy has none before it is
// connected.
class ZaehlendesWlCopy {
public:
    bool Bereit(double verzug = 0)
    {
        const QString echt = QStandardPaths::findExecutable(QStringLiteral("wl-copy"));
        QFile skript(ordner_.filePath(QStringLiteral("wl-copy")));
        if (echt.isEmpty() || !ordner_.isValid() || !skript.open(QIODevice::WriteOnly))
            return false;
        skript.write(QStringLiteral("#!/usr/bin/python3\nimport os, sys, time\n"
                                    "open('%1', 'a').write('\\n')\ntime.sleep(%2)\n"
                                    "os.execv('%3', ['wl-copy'] + sys.argv[1:])\n")
                         .arg(Liste())
                         .arg(verzug)
                         .arg(echt)
                         .toUtf8());
        skript.close();
        return skript.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString Pfad() const { return ordner_.path() + u':' + qEnvironmentVariable("PATH"); }
    // Starts since the last call.
    int Starts()
    {
        QFile liste(Liste());
        const int anzahl = liste.open(QIODevice::ReadOnly) ? static_cast<int>(liste.readAll().count('\n')) : 0;
        liste.remove();
        return anzahl;
    }

private:
    QString Liste() const { return ordner_.filePath(QStringLiteral("starts")); }
    QTemporaryDir ordner_;
};

} // namespace

class E2eBewahrenWayland : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nachDemEnde_data()
    {
        QTest::addColumn<bool>("titelleiste");
        QTest::newRow("copy-and-close") << false;
        QTest::newRow("title bar") << true;
    }

    void nachDemEnde()
    {
        QFETCH(bool, titelleiste);
        Sitzung s{Art};
        QVERIFY2(s.Bereit(), qPrintable(QStringLiteral("weston did not start: ") + s.KompositorProtokoll()));
        ZaehlendesWlCopy wlCopy;
        QVERIFY(wlCopy.Bereit());
        for (int runde = 1; runde <= Runden; ++runde) {
            const QString text = QStringLiteral("#%1A0B0").arg(runde * 11);
            const QByteArray wo = QStringLiteral("round %1, expected %2").arg(runde).arg(text).toUtf8();
            QVERIFY2(s.Starten({QStringLiteral("PATH=") + wlCopy.Pfad()}), wo + qPrintable(s.Programmausgabe()));
            HTMLTippen(s, text);
            if (titelleiste) {
                s.Klicken(Kopieren);
                // Under XWayland the close goes to XWayland directly and could
                // overtake the click, which goes through weston.
                QVERIFY2(Warten([&] { return s.WaylandAuswahl() == text; }), wo + " (not copied)");
                TitelleisteSchliessen(s);
            } else {
                s.Klicken(KopierenBeenden);
            }
            QVERIFY2(s.AufEndeWarten(10000) == 0, wo + qPrintable(s.Programmausgabe()));
            // A lost text never comes back: waiting for it hides no loss.
            QTRY_VERIFY2_WITH_TIMEOUT(s.WaylandAuswahl() == text, wo + " (Wayland side)", 3000);
            if (Art == Desktop::XWayland)
                QVERIFY2(s.Auswahl(QStringLiteral("clipboard")) == text, wo + " (X side)");
            // Still there a moment later: a span of time is what is tested.
            QTest::qWait(500);
            QVERIFY2(s.WaylandAuswahl() == text, wo + " (Wayland side, later)");
            // Natively wl-copy keeps the text, once; under XWayland the
            // program's own keeper does.
            QCOMPARE(wlCopy.Starts(), Art == Desktop::Wayland ? 1 : 0);
        }
    }

    // Another program that copies just after the click keeps its text: the
    // hand-over never replaces it. Natively the program's last look for a
    // newer text comes once its wl-copy is connected and reads the text; the
    // few milliseconds after it, until wl-copy has set the text, stay a race,
    // as between any two wl-copy calls, which a busy machine widens (a copy
    // 50 ms after the click lost there now and then). So natively the
    // program's wl-copy starts half a second late here, so that the other
    // program's copy comes before that last look; rivaleWaehrendDerUebergabe
    // holds the last look off longer.
    void rivale_data()
    {
        QTest::addColumn<bool>("titelleiste");
        QTest::newRow("copy-and-close") << false;
        QTest::newRow("title bar") << true;
    }

    void rivale()
    {
        QFETCH(bool, titelleiste);
        ZaehlendesWlCopy wlCopy;
        QVERIFY(wlCopy.Bereit(0.5));
        Sitzung s{Art};
        QVERIFY2(s.Bereit(), qPrintable(s.KompositorProtokoll()));
        for (int verzug : {50, 100}) {
            const QString fremd = QStringLiteral("fremd %1").arg(verzug);
            QVERIFY2(s.Starten({QStringLiteral("PATH=") + wlCopy.Pfad()}), qPrintable(s.Programmausgabe()));
            HTMLTippen(s, QStringLiteral("#123456"));
            if (titelleiste) {
                s.Klicken(Kopieren);
                if (Art == Desktop::XWayland) {
                    s.DesktopBefehl(QStringLiteral(TINTARO_SCHLIESSEN), {s.Fenster()});
                } else {
                    s.Bewegen(Schliessen);
                    s.Xdotool({QStringLiteral("click"), QStringLiteral("1")});
                }
            } else {
                s.Bewegen(KopierenBeenden);
                s.Xdotool({QStringLiteral("click"), QStringLiteral("1")});
            }
            QThread::msleep(static_cast<unsigned long>(verzug));
            s.AblageSetzen(fremd);
            QVERIFY2(s.AufEndeWarten(10000) == 0, qPrintable(fremd + s.Programmausgabe()));
            // A replacement by a late hand-over would come within this span.
            QTest::qWait(300);
            QCOMPARE(s.WaylandAuswahl(), fremd);
        }
    }

#if DESKTOP_ART == 1
    // Another program's copy while the program's wl-copy is still starting
    // (connecting to the compositor) is newer than the program's text: the
    // hand-over is given up, and the other program's text stays.
    void rivaleWaehrendDerUebergabe()
    {
        ZaehlendesWlCopy wlCopy;
        QVERIFY(wlCopy.Bereit(1.5));
        Sitzung s{Art};
        QVERIFY2(s.Bereit(), qPrintable(s.KompositorProtokoll()));
        QVERIFY(s.Starten({QStringLiteral("PATH=") + wlCopy.Pfad()}));
        HTMLTippen(s, QStringLiteral("#123456"));
        s.Klicken(KopierenBeenden);
        QVERIFY2(Warten([&] { return wlCopy.Starts() == 1; }), "no hand-over started");
        s.AblageSetzen(QStringLiteral("fremd"));
        QVERIFY2(s.AufEndeWarten(10000) == 0, qPrintable(s.Programmausgabe()));
        // The program's wl-copy would have set its text by now.
        QTest::qWait(2000);
        QCOMPARE(s.WaylandAuswahl(), QStringLiteral("fremd"));
    }

    // A wl-copy slow to set the text holds up neither end: the program ends
    // without a message, and wl-copy, which has the whole text, sets it by
    // itself.
    void langsamesWlCopy_data()
    {
        QTest::addColumn<bool>("titelleiste");
        QTest::newRow("copy-and-close") << false;
        QTest::newRow("title bar") << true;
    }

    void langsamesWlCopy()
    {
        QFETCH(bool, titelleiste);
        ZaehlendesWlCopy wlCopy;
        QVERIFY(wlCopy.Bereit(4));
        Sitzung s{Art};
        QVERIFY2(s.Bereit(), qPrintable(s.KompositorProtokoll()));
        const QString text = QStringLiteral("#2468AC");
        QVERIFY(s.Starten({QStringLiteral("PATH=") + wlCopy.Pfad()}));
        HTMLTippen(s, text);
        if (titelleiste) {
            s.Klicken(Kopieren);
            QVERIFY2(Warten([&] { return s.WaylandAuswahl() == text; }), "not copied");
            TitelleisteSchliessen(s);
        } else {
            s.Klicken(KopierenBeenden);
        }
        QVERIFY2(s.AufEndeWarten(10000) == 0, qPrintable(s.Programmausgabe()));
        QTRY_VERIFY_WITH_TIMEOUT(s.WaylandAuswahl() == text, 10000);
        QCOMPARE(wlCopy.Starts(), 1);
    }

    // Without wl-copy on its PATH the program says so and stays open, the
    // text still on the clipboard; the title bar then closes it after the
    // same message.
    void ohneWlCopy()
    {
        QTemporaryDir leer;
        QVERIFY(leer.isValid());
        Sitzung s{Art};
        QVERIFY2(s.Bereit(), qPrintable(s.KompositorProtokoll()));
        QVERIFY(s.Starten({QStringLiteral("PATH=") + leer.path()}));
        HTMLTippen(s, QStringLiteral("#ABCDEF"));
        s.Klicken(KopierenBeenden);
        QVERIFY2(s.MeldungSchliessen(), "no message");
        QVERIFY(s.ProgrammLaeuft());
        QCOMPARE(s.WaylandAuswahl(), QStringLiteral("#ABCDEF"));
        TitelleisteSchliessen(s);
        QVERIFY2(s.MeldungSchliessen(), "no message at the title bar's close");
        QCOMPARE(s.AufEndeWarten(10000), 0);
    }
#endif
};

QTEST_GUILESS_MAIN(E2eBewahrenWayland)
#include "e2e_bewahren_wayland.moc"
