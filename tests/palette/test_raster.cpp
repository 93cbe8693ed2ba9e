// SPDX-License-Identifier: GPL-3.0-or-later
// Where each of the 48 swatches sits: page 1 numbered column by column,
// pages 2 to 4 by their first column and then row by row.
#include "palette/raster.h"

#include <QTest>

namespace {

// The swatch numbers of each page as they appear on screen, top row then
// bottom row, left to right.
constexpr int Seiten[4][2][6] = {
    {{1, 3, 5, 7, 9, 11}, {2, 4, 6, 8, 10, 12}},
    {{13, 15, 16, 17, 18, 19}, {14, 20, 21, 22, 23, 24}},
    {{25, 27, 28, 29, 30, 31}, {26, 32, 33, 34, 35, 36}},
    {{37, 39, 40, 41, 42, 43}, {38, 44, 45, 46, 47, 48}},
};
constexpr int Spalten[6] = {1, 36, 71, 106, 141, 176};
constexpr int Zeilen[2] = {2, 27};

} // namespace

class TestRaster : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void platz_data()
    {
        QTest::addColumn<int>("nummer");
        QTest::addColumn<int>("seite");
        QTest::addColumn<QRect>("rechteck");
        QTest::addColumn<int>("spalte");
        QTest::addColumn<int>("zeile");
        for (int seite = 0; seite < 4; ++seite) {
            for (int zeile = 0; zeile < 2; ++zeile) {
                for (int spalte = 0; spalte < 6; ++spalte) {
                    const int nummer = Seiten[seite][zeile][spalte];
                    QTest::addRow("CFarbe%d", nummer)
                        << nummer << seite << QRect(Spalten[spalte], Zeilen[zeile], 30, 21) << spalte << zeile;
                }
            }
        }
    }

    void platz()
    {
        QFETCH(int, nummer);
        QFETCH(int, seite);
        QFETCH(QRect, rechteck);
        const PalettenPlatz platz = PalettenPlatzVon(nummer);
        QCOMPARE(platz.seite, seite);
        QCOMPARE(platz.rechteck, rechteck);
        // And back from the place to the number, as the arrow keys need it.
        QFETCH(int, spalte);
        QFETCH(int, zeile);
        QCOMPARE(platz.spalte, spalte);
        QCOMPARE(platz.zeile, zeile);
        QCOMPARE(PalettenNummerAn(seite, spalte, zeile), nummer);
    }

    void nummerAusserhalbDesRasters()
    {
        QCOMPARE(PalettenNummerAn(0, -1, 0), 0);
        QCOMPARE(PalettenNummerAn(0, 6, 0), 0);
        QCOMPARE(PalettenNummerAn(1, 0, 2), 0);
        QCOMPARE(PalettenNummerAn(1, 0, -1), 0);
        QCOMPARE(PalettenNummerAn(4, 0, 0), 0);
        QCOMPARE(PalettenNummerAn(-1, 0, 0), 0);
    }
};

QTEST_APPLESS_MAIN(TestRaster)
#include "test_raster.moc"
