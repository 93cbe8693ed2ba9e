// SPDX-License-Identifier: GPL-3.0-or-later
// Building colours from components and writing the three notations.
#include "colour/farbe.h"

#include <QSet>
#include <QTest>

// Pins how a colour value is laid out, with red in the low byte, then green, then blue, and how it
// is written as text in three notations. A slot with a _data partner runs once for each row the
// partner adds, and the plain slots loop over the name table Bezeichner. TColorWertBilden looks
// values up in that table and falls back to hex digits, so the uniqueness of the table's values
// and the place of some rows are tested along with it. No state passes from one slot to the next.
class TestFarbe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void FarbeBildenSchneidetAufEinByte_data();
    void FarbeBildenSchneidetAufEinByte();
    void KomponentenOhneAufloesung_data();
    void KomponentenOhneAufloesung();
    void HTMLWertBildenSchreibtJedeStelle_data();
    void HTMLWertBildenSchreibtJedeStelle();
    void RGBWertBildenReichtTexteDurch_data();
    void RGBWertBildenReichtTexteDurch();
    void TColorWertBildenFindetBezeichner_data();
    void TColorWertBildenFindetBezeichner();
    void BezeichnerTabelleIstVollstaendig();
    void JedeZeileFindetIhrenEigenenNamen();
    void NurZwanzigRgbFarbenHabenNamen();
};

void TestFarbe::FarbeBildenSchneidetAufEinByte_data()
{
    QTest::addColumn<int>("rot");
    QTest::addColumn<int>("gruen");
    QTest::addColumn<int>("blau");
    QTest::addColumn<TColor>("erwartet");

    QTest::newRow("orange") << 255 << 128 << 0 << TColor(0x000080FF);
    QTest::newRow("orange is 33023") << 255 << 128 << 0 << TColor(33023);
    // Three different components make a swapped order visible: red 1 stays in bits 0-7, green 2
    // becomes 0x0200 and blue 3 becomes 0x030000.
    QTest::newRow("byte order") << 1 << 2 << 3 << TColor(0x00030201);
    QTest::newRow("white") << 255 << 255 << 255 << TColor(0x00FFFFFF);
    // Only the low 8 bits of a component count: 300 is 0x12C, and its low byte 0x2C is 44.
    // Clamping would give 255 instead.
    QTest::newRow("300 wraps to 44") << 300 << 0 << 0 << TColor(44);
    QTest::newRow("256 wraps to 0") << 256 << 256 << 256 << TColor(0);
    QTest::newRow("-1 is 255") << -1 << 0 << 0 << TColor(255);
    // -1 has all 32 bits set. Shifted up whole as blue, it would also fill bits 24-31 and make the
    // result negative, which is how system colours are marked.
    QTest::newRow("-1 in blue stays below bit 24") << 0 << 0 << -1 << TColor(0x00FF0000);
    QTest::newRow("int min") << INT_MIN << INT_MIN << INT_MIN << TColor(0);
    QTest::newRow("int max") << INT_MAX << INT_MAX << INT_MAX << TColor(0x00FFFFFF);
}

void TestFarbe::FarbeBildenSchneidetAufEinByte()
{
    QFETCH(int, rot);
    QFETCH(int, gruen);
    QFETCH(int, blau);
    QFETCH(TColor, erwartet);
    QCOMPARE(FarbeBilden(rot, gruen, blau), erwartet);
}

void TestFarbe::KomponentenOhneAufloesung_data()
{
    QTest::addColumn<TColor>("farbe");
    QTest::addColumn<int>("rot");
    QTest::addColumn<int>("gruen");
    QTest::addColumn<int>("blau");

    QTest::newRow("orange") << TColor(0x000080FF) << 255 << 128 << 0;
    QTest::newRow("clNone is white") << clNone << 255 << 255 << 255;
    QTest::newRow("clDefault is black") << clDefault << 0 << 0 << 0;
    // clBtnFace is 0xFF00000F, so its red part is just the index 15. To get the colour shown on
    // screen, it has to go through SystemfarbeAufloesen first.
    QTest::newRow("system colour not resolved") << clBtnFace << 15 << 0 << 0;
    QTest::newRow("-1") << TColor(-1) << 255 << 255 << 255;
}

void TestFarbe::KomponentenOhneAufloesung()
{
    QFETCH(TColor, farbe);
    QFETCH(int, rot);
    QFETCH(int, gruen);
    QFETCH(int, blau);
    QCOMPARE(RotAnteil(farbe), rot);
    QCOMPARE(GruenAnteil(farbe), gruen);
    QCOMPARE(BlauAnteil(farbe), blau);
}

void TestFarbe::HTMLWertBildenSchreibtJedeStelle_data()
{
    QTest::addColumn<int>("rot");
    QTest::addColumn<int>("gruen");
    QTest::addColumn<int>("blau");
    QTest::addColumn<QString>("erwartet");

    QTest::newRow("orange") << 255 << 128 << 0 << "#FF8000";
    QTest::newRow("zeros get two digits") << 0 << 0 << 0 << "#000000";
    QTest::newRow("leading zero below 16") << 10 << 11 << 12 << "#0A0B0C";
    QTest::newRow("upper case") << 171 << 205 << 239 << "#ABCDEF";
    // Two digits are a minimum, not a fixed width: 300 is written as 12C, which makes eight
    // characters in all. FarbeBilden would cut the same 300 to 44, so the two agree only for
    // components from 0 to 255.
    QTest::newRow("300 is not clamped") << 300 << 0 << 0 << "#12C0000";
    QTest::newRow("-1 as unsigned pattern") << -1 << 0 << 0 << "#FFFFFFFF0000";
    QTest::newRow("int min") << 0 << INT_MIN << 0 << "#008000000000";
}

void TestFarbe::HTMLWertBildenSchreibtJedeStelle()
{
    QFETCH(int, rot);
    QFETCH(int, gruen);
    QFETCH(int, blau);
    QFETCH(QString, erwartet);
    QCOMPARE(HTMLWertBilden(rot, gruen, blau), erwartet);
}

void TestFarbe::RGBWertBildenReichtTexteDurch_data()
{
    QTest::addColumn<QString>("rot");
    QTest::addColumn<QString>("gruen");
    QTest::addColumn<QString>("blau");
    QTest::addColumn<QString>("erwartet");

    QTest::newRow("plain") << "255"
                           << "128"
                           << "0"
                           << "RGB(255,128,0)";
    // The components are texts and are never read as numbers: 007 keeps its zeros, and an empty
    // field leaves nothing between its commas.
    QTest::newRow("empty and zeros kept") << "7"
                                          << ""
                                          << "007"
                                          << "RGB(7,,007)";
    QTest::newRow("blanks kept") << " 5"
                                 << "2 5"
                                 << ""
                                 << "RGB( 5,2 5,)";
}

void TestFarbe::RGBWertBildenReichtTexteDurch()
{
    QFETCH(QString, rot);
    QFETCH(QString, gruen);
    QFETCH(QString, blau);
    QFETCH(QString, erwartet);
    QCOMPARE(RGBWertBilden(rot, gruen, blau), erwartet);
}

void TestFarbe::TColorWertBildenFindetBezeichner_data()
{
    QTest::addColumn<TColor>("farbe");
    QTest::addColumn<QString>("erwartet");

    // Without a row in the table the value is written as $ and eight hex digits, in the order
    // blue, green, red. The HTML form of the same colour, #FF8000, runs the other way.
    QTest::newRow("orange has no name") << TColor(0x000080FF) << "$000080FF";
    QTest::newRow("clRed") << TColor(0x000000FF) << "clRed";
    QTest::newRow("clSkyBlue") << FarbeBilden(166, 202, 240) << "clSkyBlue";
    QTest::newRow("clBlack") << FarbeBilden(0, 0, 0) << "clBlack";
    QTest::newRow("leading zeros") << TColor(0x00030201) << "$00030201";
    QTest::newRow("clNone") << clNone << "clNone";
    QTest::newRow("clDefault") << clDefault << "clDefault";
    QTest::newRow("clBtnFace") << clBtnFace << "clBtnFace";
    QTest::newRow("clScrollBar, index 0") << TColor(0xFF000000u) << "clScrollBar";
    QTest::newRow("index 25 has no row") << TColor(0xFF000019u) << "$FF000019";
    QTest::newRow("-1") << TColor(-1) << "$FFFFFFFF";
    // The comparison takes all 32 bits: other high bits are no match.
    QTest::newRow("red with high bits") << TColor(0x7F0000FF) << "$7F0000FF";
    QTest::newRow("button face index, other high bits") << TColor(0x8000000F) << "$8000000F";
    QTest::newRow("upper-case hex") << TColor(0x00ABCDEF) << "$00ABCDEF";
}

void TestFarbe::TColorWertBildenFindetBezeichner()
{
    QFETCH(TColor, farbe);
    QFETCH(QString, erwartet);
    QCOMPARE(TColorWertBilden(farbe), erwartet);
}

void TestFarbe::BezeichnerTabelleIstVollstaendig()
{
    QSet<TColor> werte;
    QSet<int> systemIndizes;
    for (const FarbBezeichner& zeile : Bezeichner) {
        // Two rows with the same value would leave one of their names out of reach for a lookup by
        // value. The name doubles as the failure message.
        QVERIFY2(!werte.contains(zeile.wert), zeile.name);
        werte.insert(zeile.wert);
        if (zeile.wert < 0) {
            QCOMPARE(static_cast<std::uint32_t>(zeile.wert) & 0xFFFFFF00u, 0xFF000000u);
            systemIndizes.insert(zeile.wert & 0xFF);
        }
    }
    QSet<int> erwartet;
    for (int i = 0; i <= 30; ++i) {
        if (i != 25)
            erwartet.insert(i);
    }
    QCOMPARE(systemIndizes, erwartet);
    // clDefault and clNone are positive but lie above 0x00FFFFFF, so neither the index set nor the
    // range check below covers them. Moving either row breaks this test.
    QCOMPARE(QString::fromLatin1(Bezeichner[29].name), QStringLiteral("clDefault"));
    QCOMPARE(Bezeichner[29].wert, clDefault);
    QCOMPARE(QString::fromLatin1(Bezeichner[45].name), QStringLiteral("clNone"));
    QCOMPARE(Bezeichner[45].wert, clNone);
    for (int zeile = 0; zeile < 20; ++zeile)
        QVERIFY(Bezeichner[zeile].wert >= 0 && Bezeichner[zeile].wert <= 0x00FFFFFF);
}

void TestFarbe::JedeZeileFindetIhrenEigenenNamen()
{
    for (const FarbBezeichner& zeile : Bezeichner)
        QCOMPARE(TColorWertBilden(zeile.wert), QString::fromLatin1(zeile.name));
}

void TestFarbe::NurZwanzigRgbFarbenHabenNamen()
{
    // Colours built from components reach exactly the first twenty rows.
    for (int zeile = 0; zeile < BezeichnerAnzahl; ++zeile) {
        const TColor w = Bezeichner[zeile].wert;
        // Taking a colour apart and rebuilding it drops the top byte. clBtnFace turns into
        // 0x0000000F and is written as $0000000F, clScrollBar and clDefault become 0 and so
        // clBlack, and clNone becomes clWhite. Hence the two names allowed for later rows.
        const QString text = TColorWertBilden(FarbeBilden(RotAnteil(w), GruenAnteil(w), BlauAnteil(w)));
        if (zeile < 20)
            QCOMPARE(text, QString::fromLatin1(Bezeichner[zeile].name));
        else
            QVERIFY2(text.startsWith(u'$') || text == QLatin1String("clWhite") || text == QLatin1String("clBlack"),
                     qPrintable(text));
    }
}

// Supplies a main without an application object, as the slots need no event loop. The .moc file is
// included here because the Q_OBJECT class is defined in a source file, not a header.
QTEST_APPLESS_MAIN(TestFarbe)
#include "test_farbe.moc"
