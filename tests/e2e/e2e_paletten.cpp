// SPDX-License-Identifier: GPL-3.0-or-later
// A colour kept in a palette outlives the program: dragged from the preview
// onto a swatch with the real pointer, saved, and back after a restart.
#include "sitzung.h"

#include <QFile>
#include <QTest>

namespace {

// Client coordinates of the window's elements.
const QPoint Vorschau(80, 30);
const QPoint CFarbe5(7 + 71 + 15, 236 + 2 + 10); // page 1, third column, top row
const QPoint CFarbe6(7 + 71 + 15, 236 + 27 + 10);
const QPoint FeldRot(8 + 13, 70 + 10);
const QPoint Speichern(236 + 42, 269 + 10);
const QPoint HTMLFeld(100, 215);

} // namespace

class E2ePaletten : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(s.Bereit(), "Xvfb did not start");
        QVERIFY2(s.Starten(), "the program's window did not appear");
    }

    void ziehenSpeichernNeustart()
    {
        // The current colour from the number fields: 200, 100, 50.
        const char* werte[] = {"200", "100", "50"};
        for (int i = 0; i < 3; ++i) {
            s.Klicken(QPoint(196 + 13, 70 + 24 * i + 10));
            s.Taste(QStringLiteral("ctrl+a"));
            s.Tippen(QString::fromLatin1(werte[i]));
            s.Taste(QStringLiteral("Tab"));
        }
        QTRY_COMPARE(s.FensterPixel(Vorschau), QColor(200, 100, 50));

        // Preview onto swatch 5, moving the pointer in steps as a hand does.
        s.Druecken(Vorschau);
        s.Bewegen(QPoint(60, 120));
        s.Abwarten();
        s.Bewegen(CFarbe5 + QPoint(-5, 0));
        s.Abwarten();
        s.Bewegen(CFarbe5);
        s.Loslassen();
        QTRY_COMPARE(s.FensterPixel(CFarbe5), QColor(200, 100, 50));

        // A drop on a fixed shape changes nothing.
        s.Druecken(CFarbe5);
        s.Bewegen(FeldRot);
        s.Loslassen();
        QCOMPARE(s.FensterPixel(FeldRot), QColor(255, 0, 0));
        QCOMPARE(s.FensterPixel(CFarbe6), QColor(0, 0, 0));

        s.Klicken(Speichern);
        QFile datei(s.PalettenDatei());
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QByteArray inhalt = datei.readAll();
        QVERIFY2(inhalt.startsWith("[CFarben]\nCFarbe1=0\n"), inhalt.constData());
        QVERIFY2(inhalt.contains("\nCFarbe5=3302600\nCFarbe6=0\n"), inhalt.constData());
        QVERIFY(inhalt.endsWith("\nCFarbe48=0\n"));

        s.Beenden();
        QVERIFY2(s.Starten(), "the program did not start again");
        QCOMPARE(s.FensterPixel(Vorschau), QColor(0, 0, 0));
        QCOMPARE(s.FensterPixel(CFarbe5), QColor(200, 100, 50));

        // A click on the swatch makes its colour current again.
        s.Klicken(CFarbe5);
        QTRY_COMPARE(s.FensterPixel(Vorschau), QColor(200, 100, 50));
        s.Klicken(HTMLFeld);
        s.Taste(QStringLiteral("Home"));
        s.Taste(QStringLiteral("shift+End"));
        QCOMPARE(s.Auswahl(), QStringLiteral("#C86432"));
    }

private:
    Sitzung s;
};

QTEST_GUILESS_MAIN(E2ePaletten)
#include "e2e_paletten.moc"
