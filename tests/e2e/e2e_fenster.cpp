// SPDX-License-Identifier: GPL-3.0-or-later
// The window as the X server sees it, and a slider moved by real input.
#include "sitzung.h"

#include <QRegularExpression>
#include <QTest>

class E2eFenster : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY2(s.Bereit(), "Xvfb did not start"); }

    // Each case starts with a freshly started program.
    void init()
    {
        s.Beenden();
        QVERIFY2(s.Starten(), "the program's window did not appear");
    }

    void titelGroesseUndPlatz()
    {
        const QString titel = s.Befehl(
            QStringLiteral("xprop"),
            {QStringLiteral("-id"), s.Fenster(), QStringLiteral("_NET_WM_NAME"), QStringLiteral("WM_NAME")});
        QVERIFY2(titel.contains(QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"Ostrelund Tintaro 2.9.2\"")),
                 qPrintable(titel));
        QVERIFY2(titel.contains(QStringLiteral("WM_NAME(STRING) = \"Ostrelund Tintaro 2.9.2\""))
                     || titel.contains(QStringLiteral("WM_NAME(UTF8_STRING) = \"Ostrelund Tintaro 2.9.2\"")),
                 qPrintable(titel));

        const QRect g = s.FensterGeometrie();
        QCOMPARE(g.size(), QSize(328, 296));
        // Centred on the 1280x1024 screen.
        QCOMPARE(g.topLeft(), QPoint((1280 - 328) / 2, (1024 - 296) / 2));

        // Not resizable: the size hints fix the size.
        const QString hinweise = s.Befehl(QStringLiteral("xprop"),
                                          {QStringLiteral("-id"), s.Fenster(), QStringLiteral("WM_NORMAL_HINTS")});
        QVERIFY2(hinweise.contains(QStringLiteral("minimum size: 328 by 296")), qPrintable(hinweise));
        QVERIFY2(hinweise.contains(QStringLiteral("maximum size: 328 by 296")), qPrintable(hinweise));
    }

    void reglerBewegtHTMLNotation()
    {
        // Five clicks on the red slider's right arrow.
        const QPoint pfeil(38 + 155 - 6, 71 + 9);
        for (int i = 0; i < 5; ++i)
            s.Klicken(pfeil);
        // Read the HTML field through the X primary selection.
        s.Klicken(QPoint(100, 215));
        s.Taste(QStringLiteral("Home"));
        s.Taste(QStringLiteral("shift+End"));
        QCOMPARE(s.Auswahl(), QStringLiteral("#050000"));
        QTRY_COMPARE(s.FensterPixel(QPoint(80, 30)), QColor(5, 0, 0));
    }

    void fehlerWaehrendReglerdruckZeigtEineMeldung()
    {
        // Empty the blue field and press the red slider's arrow: leaving the
        // field fails first, then the slider's own refresh fails. Each time a
        // single box appears and the slider does not run on behind it.
        const QPoint blauFeld(196 + 13, 118 + 10);
        const QPoint rotPfeil(38 + 155 - 6, 71 + 9);
        const QPoint rotFeld(196 + 13, 70 + 10);
        // Red at 5.
        s.Klicken(rotFeld);
        s.Taste(QStringLiteral("ctrl+a"));
        s.Tippen(QStringLiteral("5"));
        s.Taste(QStringLiteral("Tab"));
        QTRY_COMPARE(s.FensterPixel(QPoint(80, 30)), QColor(5, 0, 0));
        s.Klicken(blauFeld);
        s.Taste(QStringLiteral("End"));
        for (int i = 0; i < 3; ++i)
            s.Taste(QStringLiteral("BackSpace"));

        for (int runde = 0; runde < 2; ++runde) {
            s.Druecken(rotPfeil);
            // Held as long as an auto-repeat takes to step many times: the
            // hold itself is what is tested, no wait for the program.
            QTest::qWait(1000);
            QCOMPARE(Meldungsfenster().size(), 1);
            s.Loslassen();
            QCOMPARE(Meldungsfenster().size(), 1);
            Schliessen(Meldungsfenster().first());
            QTRY_COMPARE(Meldungsfenster().size(), 0);
        }
        // The focus change swallowed the first press; the second moved the
        // slider by one step and failed in its refresh.
        s.Klicken(rotFeld);
        s.Taste(QStringLiteral("Home"));
        s.Taste(QStringLiteral("shift+End"));
        QCOMPARE(s.Auswahl().trimmed(), QStringLiteral("6"));
    }

private:
    QStringList Meldungsfenster()
    {
        return s
            .Befehl(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                     QStringLiteral("^Ostrelund Tintaro$")})
            .split(u'\n', Qt::SkipEmptyParts);
    }

    void Schliessen(const QString& box)
    {
        s.Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box});
        // Plain XTEST keys to the focused box: with --window xdotool may send
        // the release to a window that is already gone, leaving Return held
        // down and auto-repeating into the next box.
        s.Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        s.Abwarten();
    }

    Sitzung s;
};

QTEST_GUILESS_MAIN(E2eFenster)
#include "e2e_fenster.moc"
