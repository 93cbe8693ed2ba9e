// SPDX-License-Identifier: GPL-3.0-or-later
// Lighter and darker variants for the brightness preview.
#include "colour/farbe.h"

#include <QTest>

// Checks HelligkeitAendern, which moves each colour byte towards 255 for a positive step and
// towards 0 for a negative one, by that percentage of the distance left. Worked rows fix the
// rounding and the limit at 100 either way, and a sweep compares the steps within that limit with
// the same formula written out here. The remaining tests cover the ends of the scale, system
// colours resolved through a caller's source, and the flag bits above the three colour bytes.
class TestHelligkeit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void Beispiele_data();
    void Beispiele();
    void JedeKomponenteUndJederSchritt();
    void SchwarzUndWeissBleiben();
    void GrenzschritteGebenWeissUndSchwarz();
    void SystemfarbeUeberQuelle();
    void HoheBitsBleibenErhalten();
};

void TestHelligkeit::Beispiele_data()
{
    QTest::addColumn<TColor>("farbe");
    QTest::addColumn<int>("schritt");
    QTest::addColumn<TColor>("erwartet");

    const TColor orange = FarbeBilden(200, 100, 0);
    // Lightening adds a truncated share of what is missing to 255: red 200 + 55 * 50 / 100 = 227,
    // green 100 + 155 * 50 / 100 = 177, blue 0 + 127.
    QTest::newRow("50") << orange << 50 << FarbeBilden(227, 177, 127);
    QTest::newRow("-50") << orange << -50 << FarbeBilden(100, 50, 0);
    QTest::newRow("100") << orange << 100 << clWhite;
    QTest::newRow("-100") << orange << -100 << clBlack;
    QTest::newRow("0") << orange << 0 << orange;
    QTest::newRow("1") << orange << 1 << FarbeBilden(200, 101, 2);
    QTest::newRow("-1") << orange << -1 << FarbeBilden(198, 99, 0);
    // The amount taken off is truncated, not the result: 101 * 50 / 100 = 50, which leaves 51.
    QTest::newRow("darkening rounds toward zero") << FarbeBilden(101, 0, 0) << -50 << FarbeBilden(51, 0, 0);
    QTest::newRow("150 acts as 100") << orange << 150 << clWhite;
    QTest::newRow("-150 acts as -100") << orange << -150 << clBlack;
    QTest::newRow("int max") << orange << INT_MAX << clWhite;
    // -INT_MIN does not fit in an int, so the step must be limited before its sign is turned.
    QTest::newRow("int min") << orange << INT_MIN << clBlack;
    QTest::newRow("101") << orange << 101 << clWhite;
    QTest::newRow("-101") << orange << -101 << clBlack;
}

void TestHelligkeit::Beispiele()
{
    QFETCH(TColor, farbe);
    QFETCH(int, schritt);
    QFETCH(TColor, erwartet);
    QCOMPARE(HelligkeitAendern(farbe, schritt), erwartet);
}

void TestHelligkeit::JedeKomponenteUndJederSchritt()
{
    // Each byte moves on its own: checked against the per-component rule
    // with the other two bytes far from it, so a carry or borrow shows.
    for (int c = 0; c < 256; ++c) {
        const int andere = 255 - c;
        // Red and green sweep 0 to 255 in opposite directions, while blue runs from 0 to 127.
        const TColor farbe = FarbeBilden(c, andere, c / 2);
        for (int schritt = -100; schritt <= 100; ++schritt) {
            // Negating the step before dividing keeps both divisions on non-negative numbers, so
            // they round down. Step 0 takes the second branch and subtracts nothing.
            const auto neu = [schritt](int k) {
                return schritt > 0 ? k + (255 - k) * schritt / 100 : k - k * -schritt / 100;
            };
            const TColor erwartet = FarbeBilden(neu(c), neu(andere), neu(c / 2));
            if (HelligkeitAendern(farbe, schritt) != erwartet)
                QFAIL(qPrintable(QStringLiteral("component %1, step %2").arg(c).arg(schritt)));
        }
    }
}

void TestHelligkeit::SchwarzUndWeissBleiben()
{
    for (int schritt = -100; schritt <= 0; ++schritt)
        QCOMPARE(HelligkeitAendern(clBlack, schritt), clBlack);
    for (int schritt = 0; schritt <= 100; ++schritt)
        QCOMPARE(HelligkeitAendern(clWhite, schritt), clWhite);
}

void TestHelligkeit::GrenzschritteGebenWeissUndSchwarz()
{
    // The strides 15, 17 and 51 all divide 255, so each component reaches both 0 and 255.
    for (int r = 0; r < 256; r += 15) {
        for (int g = 0; g < 256; g += 17) {
            for (int b = 0; b < 256; b += 51) {
                const TColor farbe = FarbeBilden(r, g, b);
                QCOMPARE(HelligkeitAendern(farbe, 100), clWhite);
                QCOMPARE(HelligkeitAendern(farbe, -100), clBlack);
                QCOMPARE(HelligkeitAendern(farbe, 0), farbe);
            }
        }
    }
}

void TestHelligkeit::SystemfarbeUeberQuelle()
{
    int gefragterIndex = -1;
    TColor antwort = FarbeBilden(200, 100, 0);
    // Captures by reference, so a later change to antwort reaches the next call and the index
    // asked for can be checked afterwards.
    const SystemfarbenQuelle quelle = [&](int index) {
        gefragterIndex = index;
        return antwort;
    };

    QCOMPARE(HelligkeitAendern(clBtnFace, 50, quelle), FarbeBilden(227, 177, 127));
    QCOMPARE(gefragterIndex, 15);
    // Step 0 still resolves: the result is the source's colour, not the clBtnFace constant.
    QCOMPARE(HelligkeitAendern(clBtnFace, 0, quelle), antwort);
    QCOMPARE(HelligkeitAendern(clBtnFace, -1, quelle), FarbeBilden(198, 99, 0));

    // The desktop may change its scheme: the next call sees the new colour.
    antwort = FarbeBilden(101, 0, 0);
    QCOMPARE(HelligkeitAendern(clBtnFace, -50, quelle), FarbeBilden(51, 0, 0));

    QCOMPARE(HelligkeitAendern(TColor(0xFF000019u), 0, quelle), antwort);
    QCOMPARE(gefragterIndex, 25);
}

void TestHelligkeit::HoheBitsBleibenErhalten()
{
    // clNone is no system colour and is not resolved; its flag bits stay.
    QCOMPARE(HelligkeitAendern(clNone, 50), clNone);
    // Only the three low bytes darken, from FF to 00; the 1F above them stays.
    QCOMPARE(HelligkeitAendern(clNone, -100), TColor(0x1F000000));
    QCOMPARE(HelligkeitAendern(clDefault, 100), TColor(0x20FFFFFF));
}

QTEST_APPLESS_MAIN(TestHelligkeit)
#include "test_helligkeit.moc"
