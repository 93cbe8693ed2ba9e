// SPDX-License-Identifier: GPL-3.0-or-later
// The magnifier's copied area and crosshair, in the middle and at every edge.
#include "picker/lupengeometrie.h"

#include <QTest>

// Checks how the magnifier turns a pointer position into a copied screen area and a crosshair
// position. Each data row names a magnifier size, zoom, pointer and monitor with the expected area
// in screen coordinates and crosshair in magnifier coordinates. Qt Test runs the checking slot
// once per row, fetching the columns by name. Near an edge the area stops moving and the crosshair
// moves instead, which is what most rows pin down.
class TestLupengeometrie : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ausschnitt_data()
    {
        QTest::addColumn<QSize>("groesse");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QPoint>("zeiger");
        QTest::addColumn<QRect>("monitor");
        QTest::addColumn<QRect>("bereich");
        QTest::addColumn<QPoint>("kreuz");

        const QSize lupe(49, 44);
        const QRect schirm(0, 0, 1280, 1024);
        // At zoom 50 the area is 24 x 22 and each copied pixel covers two magnifier pixels. The
        // area starts at 640 - 12 = 628 and 512 - 11 = 501, so the crosshair is at 12 * 2 = 24 and
        // 11 * 2 = 22.
        QTest::newRow("mitte") << lupe << 50 << QPoint(640, 512) << schirm << QRect(628, 501, 24, 22)
                               << QPoint(24, 22);
        QTest::newRow("gerade nicht am rand")
            << lupe << 50 << QPoint(12, 11) << schirm << QRect(0, 0, 24, 22) << QPoint(24, 22);
        QTest::newRow("links x=0") << lupe << 50 << QPoint(0, 512) << schirm << QRect(0, 501, 24, 22)
                                   << QPoint(0, 22);
        QTest::newRow("links x=5") << lupe << 50 << QPoint(5, 512) << schirm << QRect(0, 501, 24, 22)
                                   << QPoint(10, 22);
        QTest::newRow("links x=11") << lupe << 50 << QPoint(11, 512) << schirm << QRect(0, 501, 24, 22)
                                    << QPoint(22, 22);
        QTest::newRow("rechts letzte spalte")
            << lupe << 50 << QPoint(1279, 512) << schirm << QRect(1256, 501, 24, 22) << QPoint(46, 22);
        // Last unclamped column: 1268 - 12 = 1256, which is also 1280 - 24. One pixel further
        // right, the area stays at 1256 and the crosshair moves to 13 * 2 = 26.
        QTest::newRow("rechts x=1268") << lupe << 50 << QPoint(1268, 512) << schirm << QRect(1256, 501, 24, 22)
                                       << QPoint(24, 22);
        QTest::newRow("rechts x=1269") << lupe << 50 << QPoint(1269, 512) << schirm << QRect(1256, 501, 24, 22)
                                       << QPoint(26, 22);
        QTest::newRow("oben") << lupe << 50 << QPoint(640, 0) << schirm << QRect(628, 0, 24, 22) << QPoint(24, 0);
        QTest::newRow("unten") << lupe << 50 << QPoint(640, 1023) << schirm << QRect(628, 1002, 24, 22)
                               << QPoint(24, 42);
        QTest::newRow("ecke oben links")
            << lupe << 50 << QPoint(0, 0) << schirm << QRect(0, 0, 24, 22) << QPoint(0, 0);
        QTest::newRow("ecke unten rechts")
            << lupe << 50 << QPoint(1279, 1023) << schirm << QRect(1256, 1002, 24, 22) << QPoint(46, 42);
        // Other monitors: the edges are those of the monitor under the pointer.
        QTest::newRow("zweiter monitor, linker rand")
            << lupe << 50 << QPoint(1280, 500) << QRect(1280, 0, 1920, 1080) << QRect(1280, 489, 24, 22)
            << QPoint(0, 22);
        // Negative coordinates: the monitor spans x from -1024 to -1, so the area starts at -24
        // and the crosshair is at (-1 + 24) * 2 = 46.
        QTest::newRow("monitor links vom ersten") << lupe << 50 << QPoint(-1, 767) << QRect(-1024, 0, 1024, 768)
                                                  << QRect(-24, 746, 24, 22) << QPoint(46, 42);
        // The expected width is 48 although the magnifier is 49 wide, so an odd width does not
        // carry over into the area.
        QTest::newRow("zoom 100") << lupe << 100 << QPoint(0, 0) << schirm << QRect(0, 0, 48, 44) << QPoint(0, 0);
        // A monitor smaller than the area: the area starts at its corner.
        QTest::newRow("winziger monitor")
            << lupe << 50 << QPoint(5, 5) << QRect(0, 0, 10, 10) << QRect(0, 0, 24, 22) << QPoint(10, 10);
    }

    void ausschnitt()
    {
        QFETCH(QSize, groesse);
        QFETCH(int, zoom);
        QFETCH(QPoint, zeiger);
        QFETCH(QRect, monitor);
        QFETCH(QRect, bereich);
        QFETCH(QPoint, kreuz);
        const LupenAusschnitt a = LupenAusschnittBerechnen(groesse, zoom, zeiger, monitor);
        QCOMPARE(a.bereich, bereich);
        QCOMPARE(a.kreuz, kreuz);
        // The pointer's pixel is always inside the copied area when the
        // monitor is at least as large as the area.
        if (monitor.width() >= bereich.width() && monitor.height() >= bereich.height())
            QVERIFY(a.bereich.contains(zeiger));
    }
};

QTEST_APPLESS_MAIN(TestLupengeometrie)
#include "test_lupengeometrie.moc"
