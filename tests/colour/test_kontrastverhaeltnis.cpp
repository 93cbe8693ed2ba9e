// SPDX-License-Identifier: GPL-3.0-or-later
// The contrast arithmetic every painted edge and focus mark rests on: the
// ratio as the web's accessibility rules define it, and the edge colours a
// dark palette needs over its button face.
#include "colour/farbe.h"

#include <QTest>

class TestKontrastverhaeltnis : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void verhaeltnis_data()
    {
        QTest::addColumn<TColor>("a");
        QTest::addColumn<TColor>("b");
        QTest::addColumn<double>("erwartet");
        QTest::newRow("schwarz auf weiss") << clBlack << clWhite << 21.0;
        QTest::newRow("weiss auf schwarz") << clWhite << clBlack << 21.0;
        QTest::newRow("gleich") << FarbeBilden(12, 200, 99) << FarbeBilden(12, 200, 99) << 1.0;
        // The rules' own examples: #777777 on white just misses 4.5:1.
        QTest::newRow("grau 77 auf weiss") << FarbeBilden(0x77, 0x77, 0x77) << clWhite << 4.478;
        QTest::newRow("rot auf weiss") << clRed << clWhite << 3.998;
        QTest::newRow("blau auf schwarz") << clBlue << clBlack << 2.444;
        // The classic table's face and shadow (#C0C0C0, #808080), resolved.
        QTest::newRow("systemfarben") << clBtnShadow << clBtnFace << 2.171;
    }
    void verhaeltnis()
    {
        QFETCH(TColor, a);
        QFETCH(TColor, b);
        QFETCH(double, erwartet);
        QVERIFY2(qAbs(Kontrastverhaeltnis(a, b) - erwartet) < 0.001,
                 qPrintable(QString::number(Kontrastverhaeltnis(a, b))));
    }

    void kantenFarbe_data()
    {
        QTest::addColumn<TColor>("flaeche");
        QTest::addColumn<TColor>("text");
        QTest::addColumn<TColor>("kante");
        QTest::addColumn<double>("mindestens");
        QTest::addColumn<bool>("bleibt");
        QTest::addColumn<bool>("dunkler");
        // A light palette keeps even an edge that all but vanishes.
        QTest::newRow("hell") << FarbeBilden(0xEF, 0xEF, 0xEF) << clBlack << FarbeBilden(0xE0, 0xE0, 0xE0) << 3.0
                              << true << false;
        QTest::newRow("dunkel, kante genug")
            << FarbeBilden(0x30, 0x30, 0x30) << clWhite << FarbeBilden(0xA0, 0xA0, 0xA0) << 3.0 << true << false;
        // Room below the face: the shadow goes darker.
        QTest::newRow("dunkel, nach schwarz")
            << FarbeBilden(0x70, 0x70, 0x70) << clWhite << FarbeBilden(0x60, 0x58, 0x50) << 3.0 << false << true;
        // None: it goes lighter, its tint kept.
        QTest::newRow("dunkel, nach weiss")
            << FarbeBilden(0x30, 0x30, 0x30) << clWhite << FarbeBilden(0x20, 0x28, 0x40) << 3.0 << false << false;
        QTest::newRow("dunkel, 4,5") << FarbeBilden(0x30, 0x30, 0x30) << clWhite << FarbeBilden(0x80, 0x80, 0x80)
                                     << 4.5 << false << false;
    }
    void kantenFarbe()
    {
        QFETCH(TColor, flaeche);
        QFETCH(TColor, text);
        QFETCH(TColor, kante);
        QFETCH(double, mindestens);
        QFETCH(bool, bleibt);
        QFETCH(bool, dunkler);
        const SystemfarbenQuelle quelle = [&](int index) {
            if (index == (clBtnFace & 0xFF))
                return flaeche;
            if (index == (clWindowText & 0xFF))
                return text;
            return KlassischeSystemfarbe(index);
        };
        const TColor farbe = KantenFarbe(kante, quelle, mindestens);
        if (bleibt) {
            QCOMPARE(farbe, kante);
            return;
        }
        QVERIFY(Kontrastverhaeltnis(farbe, clBtnFace, quelle) >= mindestens);
        // A shade of the edge, not plain black or white, and on the side
        // of the face it was on where the face leaves room.
        const TColor ziel = dunkler ? clBlack : clWhite;
        QVERIFY(farbe != ziel);
        QCOMPARE(Leuchtdichte(farbe) < Leuchtdichte(kante), dunkler);
        // Mixed towards black or white: every byte moved the same way.
        for (auto anteil : {RotAnteil, GruenAnteil, BlauAnteil})
            QVERIFY((anteil(farbe) - anteil(kante)) * (anteil(ziel) - anteil(kante)) >= 0);
    }

    void kantenFarbeLoestSystemfarbenAuf()
    {
        // The classic table is a light palette: the shadow comes back as itself.
        QCOMPARE(KantenFarbe(clBtnShadow, {}), KlassischeSystemfarbe(clBtnShadow & 0xFF));
    }
};

QTEST_APPLESS_MAIN(TestKontrastverhaeltnis)
#include "test_kontrastverhaeltnis.moc"
