// SPDX-License-Identifier: GPL-3.0-or-later
// The copied text after the program's end on a Wayland desktop (weston on
// the test's Xvfb): natively, where wl-copy keeps it, and through XWayland,
// where the program's own keeper does; read by Wayland programs (wl-paste)
// and, under XWayland, by X programs (xclip). Several rounds with a new text
// each, by copy-and-close and by the title bar's close button. Natively
// without wl-copy the program says so instead of losing the text.
#include "sitzung.h"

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
        for (int runde = 1; runde <= Runden; ++runde) {
            const QString text = QStringLiteral("#%1A0B0").arg(runde * 11);
            const QByteArray wo = QStringLiteral("round %1, expected %2").arg(runde).arg(text).toUtf8();
            QVERIFY2(s.Starten(), wo + qPrintable(s.Programmausgabe()));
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
        }
    }

#if DESKTOP_ART == 1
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
