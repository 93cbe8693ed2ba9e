// SPDX-License-Identifier: GPL-3.0-or-later
// Resolving system colours through the desktop's provider or the classic table.
#include "colour/farbe.h"

#include <QTest>

// Checks how a colour value is resolved to plain RGB. A non-negative value comes back as it is; a
// negative one has its lowest byte passed as an index to a provider, or looked up in the classic
// table when there is no provider. The providers here are lambdas, so those results do not depend
// on the desktop the tests run on. A slot ending in _data fills the rows for the slot of the same
// name, which then runs once per row.
class TestSystemfarben : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void NichtNegativBleibtUnveraendert_data();
    void NichtNegativBleibtUnveraendert();
    void NegativFragtQuelleNachDemUnterenByte_data();
    void NegativFragtQuelleNachDemUnterenByte();
    void QuelleWirdJedesMalGefragt();
    void QuellenantwortWirdZuRgb();
    void OhneQuelleAntwortetKlassischeTabelle();
    void KlassischeTabelleIstLesbar();
};

void TestSystemfarben::NichtNegativBleibtUnveraendert_data()
{
    QTest::addColumn<TColor>("farbe");
    QTest::newRow("black") << clBlack;
    QTest::newRow("white") << clWhite;
    QTest::newRow("orange") << TColor(0x000080FF);
    QTest::newRow("clNone") << clNone;
    QTest::newRow("clDefault") << clDefault;
    // 0x7FFFFFFF has every bit but the sign bit set, so the sign alone must decide whether a value
    // is looked up.
    QTest::newRow("int max") << TColor(INT_MAX);
}

void TestSystemfarben::NichtNegativBleibtUnveraendert()
{
    QFETCH(TColor, farbe);
    // The black row would pass on the colour alone, because the provider answers black too; this
    // flag is what catches a needless query there.
    bool gefragt = false;
    const SystemfarbenQuelle quelle = [&](int) {
        gefragt = true;
        return clBlack;
    };
    QCOMPARE(SystemfarbeAufloesen(farbe, quelle), farbe);
    QVERIFY(!gefragt);
}

void TestSystemfarben::NegativFragtQuelleNachDemUnterenByte_data()
{
    QTest::addColumn<TColor>("farbe");
    QTest::addColumn<int>("index");
    QTest::newRow("clBtnFace") << clBtnFace << 15;
    QTest::newRow("clScrollBar") << TColor(0xFF000000u) << 0;
    QTest::newRow("clMenuBar") << TColor(0xFF00001Eu) << 30;
    QTest::newRow("index 25, no row") << TColor(0xFF000019u) << 25;
    // 0x8012340F is negative and ends in 0x0F, so the index is 15 whatever stands between.
    QTest::newRow("bits 8-30 play no part") << TColor(0x8012340Fu) << 15;
    QTest::newRow("-1") << TColor(-1) << 255;
    QTest::newRow("int min") << TColor(INT_MIN) << 0;
}

void TestSystemfarben::NegativFragtQuelleNachDemUnterenByte()
{
    QFETCH(TColor, farbe);
    QFETCH(int, index);
    // A different colour for each index exposes a wrong one: 15 gives red 15 and green 240, 30
    // gives red 30 and green 225.
    const SystemfarbenQuelle quelle = [](int i) { return FarbeBilden(i, 255 - i, 7); };
    QCOMPARE(SystemfarbeAufloesen(farbe, quelle), FarbeBilden(index, 255 - index, 7));
}

void TestSystemfarben::QuelleWirdJedesMalGefragt()
{
    int anfragen = 0;
    // Captured by reference, so the change to blue below reaches the provider; a remembered first
    // answer would still give red.
    TColor antwort = clRed;
    const SystemfarbenQuelle quelle = [&](int) {
        ++anfragen;
        return antwort;
    };
    QCOMPARE(SystemfarbeAufloesen(clBtnFace, quelle), clRed);
    antwort = clBlue;
    QCOMPARE(SystemfarbeAufloesen(clBtnFace, quelle), clBlue);
    QCOMPARE(anfragen, 2);
}

void TestSystemfarben::QuellenantwortWirdZuRgb()
{
    // A provider answering with a system colour or flag bits must not make
    // the result resolve again or carry bits beyond blue.
    QCOMPARE(SystemfarbeAufloesen(clWindow, [](int) { return clBtnFace; }), TColor(0x0000000F));
    // The low 24 bits of clNone are all set, which is white.
    QCOMPARE(SystemfarbeAufloesen(clWindow, [](int) { return clNone; }), clWhite);
}

void TestSystemfarben::OhneQuelleAntwortetKlassischeTabelle()
{
    // Runs through each value the low byte can take; index 30, for example, is resolved as
    // 0xFF00001E.
    for (int index = 0; index < 256; ++index) {
        const TColor klassisch = KlassischeSystemfarbe(index);
        QVERIFY(klassisch >= 0 && klassisch <= 0x00FFFFFF);
        QCOMPARE(SystemfarbeAufloesen(static_cast<TColor>(0xFF000000u | unsigned(index))), klassisch);
    }
    // An empty provider is the classic table.
    QCOMPARE(SystemfarbeAufloesen(clWindowText, [](int) { return clRed; }), clRed);
    QCOMPARE(SystemfarbeAufloesen(clWindowText, SystemfarbenQuelle()), KlassischeSystemfarbe(8));
    // An index outside 0 to 255 gives black.
    QCOMPARE(KlassischeSystemfarbe(-1), clBlack);
    QCOMPARE(KlassischeSystemfarbe(1000), clBlack);
}

void TestSystemfarben::KlassischeTabelleIstLesbar()
{
    // Pairs drawn on top of each other must differ, and the bevel colours
    // must run light to dark, or frames and selections vanish.
    const auto helligkeit = [](TColor c) { return RotAnteil(c) + GruenAnteil(c) + BlauAnteil(c); };
    QVERIFY(KlassischeSystemfarbe(8) != KlassischeSystemfarbe(5));   // window text on window
    QVERIFY(KlassischeSystemfarbe(14) != KlassischeSystemfarbe(13)); // highlight text
    QVERIFY(KlassischeSystemfarbe(18) != KlassischeSystemfarbe(15)); // button text on face
    QVERIFY(KlassischeSystemfarbe(23) != KlassischeSystemfarbe(24)); // tool tips
    // Brightness is the plain sum of the channels, 0 to 765. The order 20, 15, 16, 21 is strict,
    // so two equal neighbours fail as well.
    QVERIFY(helligkeit(KlassischeSystemfarbe(20)) > helligkeit(KlassischeSystemfarbe(15)));
    QVERIFY(helligkeit(KlassischeSystemfarbe(15)) > helligkeit(KlassischeSystemfarbe(16)));
    QVERIFY(helligkeit(KlassischeSystemfarbe(16)) > helligkeit(KlassischeSystemfarbe(21)));
}

QTEST_APPLESS_MAIN(TestSystemfarben)
#include "test_systemfarben.moc"
