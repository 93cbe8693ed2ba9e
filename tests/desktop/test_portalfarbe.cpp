// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop portal's colour components to a TColor.
#include "picker/portalwahl.h"

#include <QTest>

#include <limits>

// Checks the conversion of three floating-point components to a packed colour with red in the
// lowest byte. Each is scaled by 255, rounded and held to 0 to 255, while NaN or infinity makes
// the conversion return false.
class TestPortalfarbe : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void portalFarbe_data()
    {
        QTest::addColumn<double>("r");
        QTest::addColumn<double>("g");
        QTest::addColumn<double>("b");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<int>("farbe");
        // Portals send few digits: 0.2039 * 255 is 51.99, which truncation
        // would make 51.
        QTest::newRow("18 52 86") << 0.0706 << 0.2039 << 0.3373 << true << 0x563412;
        // 127.5 rounds up to 128, 0.2 gives 51 and 254.7 gives 255.
        QTest::newRow("gerundet") << 0.5 << 0.2 << 0.999 << true << (255 << 16 | 51 << 8 | 128);
        QTest::newRow("begrenzt") << 1.5 << -0.3 << 1.0 << true << (255 << 16 | 0 << 8 | 255);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        // The colour 0 in the invalid rows is a filler that is not compared.
        QTest::newRow("keine zahl") << nan << 0.0 << 0.0 << false << 0;
        QTest::newRow("unendlich") << 0.0 << 0.0 << inf << false << 0;
    }

    void portalFarbe()
    {
        QFETCH(double, r);
        QFETCH(double, g);
        QFETCH(double, b);
        QFETCH(bool, gueltig);
        QFETCH(int, farbe);
        // Read only after a successful conversion.
        TColor ergebnis = 0;
        QCOMPARE(PortalFarbeUmrechnen(r, g, b, &ergebnis), gueltig);
        if (gueltig)
            QCOMPARE(ergebnis, farbe);
    }
};

QTEST_APPLESS_MAIN(TestPortalfarbe)
#include "test_portalfarbe.moc"
