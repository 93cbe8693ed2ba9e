// SPDX-License-Identifier: GPL-3.0-or-later
// Reading web colour codes typed or pasted into the HTML field.
#include "colour/farbe.h"

#include <QTest>

namespace {

// Differs from black and white, so a kept colour cannot be mistaken for a rejected code's black or
// for a converted white.
const TColor Aktuell = FarbeBilden(10, 20, 30);

} // namespace

// Pins down the three outcomes of HTMLWertumwandlung: six hex digits, with or without a leading #,
// give their colour; a text of the wrong length gives back the current colour; a text of the right
// length with a foreign character gives black. A further # after the first character makes the
// result depend on the current colour, which is why those cases have a table of their own.
class TestHTMLWert : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void Beispiele_data();
    void Beispiele();
    void ZweitesRautezeichen_data();
    void ZweitesRautezeichen();
    void FremdesZeichenAnJederStelleGibtSchwarz();
    void UnvollstaendigBehaeltFarbeUnaufgeloest_data();
    void UnvollstaendigBehaeltFarbeUnaufgeloest();
    void LiestJedenGeschriebenenWertZurueck();
    void LangeUndFremdeTexte();
};

void TestHTMLWert::Beispiele_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TColor>("aktuell");
    QTest::addColumn<TColor>("erwartet");

    QTest::newRow("mixed case") << "#1a2B3c" << Aktuell << FarbeBilden(26, 43, 60);
    // Same text as the row above, checked against the raw value: red 1A sits in the lowest byte
    // and blue 3C in the third.
    QTest::newRow("mixed case value") << "#1a2B3c" << Aktuell << TColor(0x003C2B1A);
    QTest::newRow("without #") << "1A2B3C" << Aktuell << FarbeBilden(26, 43, 60);
    QTest::newRow("letters") << "#ABCDEF" << Aktuell << FarbeBilden(171, 205, 239);
    QTest::newRow("lower-case white") << "ffffff" << Aktuell << clWhite;
    QTest::newRow("black") << "#000000" << Aktuell << clBlack;
    QTest::newRow("byte order") << "#010203" << Aktuell << TColor(0x00030201);
    QTest::newRow("five digits") << "#12345" << Aktuell << Aktuell;
    QTest::newRow("five digits without #") << "12345" << Aktuell << Aktuell;
    QTest::newRow("empty") << "" << Aktuell << Aktuell;
    QTest::newRow("lone #") << "#" << Aktuell << Aktuell;
    // Without a # only six characters are complete; a seventh is not cut off but makes the text
    // the wrong length.
    QTest::newRow("seven digits") << "1234567" << Aktuell << Aktuell;
    QTest::newRow("8-char notation") << "#12C0000" << Aktuell << Aktuell;
    QTest::newRow("non-hex red") << "#GG0000" << Aktuell << clBlack;
    QTest::newRow("non-hex green") << "#00GG00" << Aktuell << clBlack;
    QTest::newRow("dollar sign") << "$12345" << Aktuell << clBlack;
    QTest::newRow("blank") << "#12 456" << Aktuell << clBlack;
    QTest::newRow("leading blank") << " 12345" << Aktuell << clBlack;
    // The pair "+1" must fail although many number parsers accept a sign; the same holds for the "
    // 1" of the leading blank.
    QTest::newRow("sign") << "#+12345" << Aktuell << clBlack;
    QTest::newRow("0x in red") << "#0x1234" << Aktuell << clBlack;
    QTest::newRow("x in red") << "x12345" << Aktuell << clBlack;
    // Six characters, but the # among them counts towards the length and no other is put in front,
    // so the text stays incomplete instead of turning black.
    QTest::newRow("# further on") << "12#456" << Aktuell << Aktuell;
}

void TestHTMLWert::Beispiele()
{
    QFETCH(QString, text);
    QFETCH(TColor, aktuell);
    QFETCH(TColor, erwartet);
    QCOMPARE(HTMLWertumwandlung(text, aktuell), erwartet);
}

void TestHTMLWert::ZweitesRautezeichen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TColor>("aktuell");
    QTest::addColumn<TColor>("erwartet");

    // The current colour's notation replaces the text; only the five
    // identifiers of seven characters reach the conversion, and fail.
    QTest::newRow("9-char notation") << "#12#456" << Aktuell << Aktuell;
    QTest::newRow("clBlack") << "#12#456" << clBlack << clBlack;
    // "clGreen" is as long as # and six digits, so it passes the length check, and its l is no hex
    // digit: the result is black, not the current green.
    QTest::newRow("clGreen") << "#12#456" << clGreen << clBlack;
    QTest::newRow("clOlive") << "#12#456" << TColor(0x00008080) << clBlack;
    QTest::newRow("clWhite") << "#12#456" << clWhite << clBlack;
    QTest::newRow("clCream") << "#12#456" << TColor(0x00F0FBFF) << clBlack;
    QTest::newRow("double # at start, white") << "##12345" << clWhite << clBlack;
    // Same text as the row above; only the current colour differs, and its notation is too long to
    // be converted.
    QTest::newRow("double # at start") << "##12345" << Aktuell << Aktuell;
    QTest::newRow("clRed, 5 chars") << "#12#456" << clRed << clRed;
    QTest::newRow("clSilver, 8 chars") << "#12#456" << TColor(0x00C0C0C0) << TColor(0x00C0C0C0);
    QTest::newRow("clNone") << "#12#456" << clNone << clNone;
    QTest::newRow("clDefault") << "#12#456" << clDefault << clDefault;
    // The system colour constant itself comes back, not the colour it stands for on the desktop.
    QTest::newRow("clBtnFace unresolved") << "#12#456" << clBtnFace << clBtnFace;
    QTest::newRow("clMenu") << "a#" << TColor(0xFF000004u) << TColor(0xFF000004u);
    QTest::newRow("no row for index 25") << "##" << TColor(0xFF000019u) << TColor(0xFF000019u);
    QTest::newRow("# in the middle of a valid code") << "#12345#" << TColor(0x00F0FBFF) << clBlack;
}

void TestHTMLWert::ZweitesRautezeichen()
{
    QFETCH(QString, text);
    QFETCH(TColor, aktuell);
    QFETCH(TColor, erwartet);
    QCOMPARE(HTMLWertumwandlung(text, aktuell), erwartet);
}

void TestHTMLWert::FremdesZeichenAnJederStelleGibtSchwarz()
{
    // Ends with an a-umlaut and an Arabic-Indic digit one, which Unicode classes as a digit but
    // which is no hex digit. The # is left out because it leads to the current colour's notation
    // instead of black.
    const QString fremde = QStringLiteral("gG $-+x.\u00E4\u0661");
    // Starts at 1 to leave the leading # in place; the variant without it is tested through
    // mid(1).
    for (int stelle = 1; stelle <= 6; ++stelle) {
        for (const QChar zeichen : fremde) {
            QString text = QStringLiteral("#ABCDEF");
            text[stelle] = zeichen;
            QVERIFY2(HTMLWertumwandlung(text, Aktuell) == clBlack, qPrintable(text));
            QVERIFY2(HTMLWertumwandlung(text.mid(1), Aktuell) == clBlack, qPrintable(text));
        }
    }
}

void TestHTMLWert::UnvollstaendigBehaeltFarbeUnaufgeloest_data()
{
    QTest::addColumn<TColor>("aktuell");
    QTest::newRow("system colour") << clBtnFace;
    QTest::newRow("clNone") << clNone;
    QTest::newRow("clDefault") << clDefault;
    QTest::newRow("-1") << TColor(-1);
}

void TestHTMLWert::UnvollstaendigBehaeltFarbeUnaufgeloest()
{
    QFETCH(TColor, aktuell);
    // None of these lengths is complete, so the value must come back bit for bit, including the
    // high byte that marks system and special colours.
    for (const char* text : {"", "#", "#1", "#12345", "12345", "1234567"})
        QCOMPARE(HTMLWertumwandlung(QString::fromLatin1(text), aktuell), aktuell);
}

void TestHTMLWert::LiestJedenGeschriebenenWertZurueck()
{
    // Values on both sides of the digit changes, such as 9F and A0, and below 16, where a lost
    // leading zero would shorten the text.
    const int werte[] = {0, 1, 9, 10, 15, 16, 127, 128, 159, 160, 254, 255};
    for (const int r : werte) {
        for (const int g : werte) {
            for (const int b : werte) {
                const QString text = HTMLWertBilden(r, g, b);
                // No combination of these values equals Aktuell, as 20 and 30 are not among them,
                // so a text wrongly taken as incomplete cannot pass.
                QCOMPARE(HTMLWertumwandlung(text, Aktuell), FarbeBilden(r, g, b));
                QCOMPARE(HTMLWertumwandlung(text.toLower().mid(1), Aktuell), FarbeBilden(r, g, b));
            }
        }
    }
}

void TestHTMLWert::LangeUndFremdeTexte()
{
    QCOMPARE(HTMLWertumwandlung(QString(100000, u'A'), Aktuell), Aktuell);
    // The length of the typed text does not matter here: "clWhite" replaces it, has seven
    // characters and fails as hex.
    QCOMPARE(HTMLWertumwandlung(QString(100000, u'#'), clWhite), clBlack);
    // The explicit length keeps the embedded NUL, which counts as a character: six units here are
    // incomplete, while the seven in the next check are complete but not hex.
    QCOMPARE(HTMLWertumwandlung(QString::fromUtf16(u"#12\00045", 6), Aktuell), Aktuell);
    QCOMPARE(HTMLWertumwandlung(QString::fromUtf16(u"#12\000456", 7), Aktuell), clBlack);
    // A character outside the BMP counts as two units of the length.
    QCOMPARE(HTMLWertumwandlung(QStringLiteral("#1234\U0001F600"), Aktuell), clBlack);
    // One digit fewer than above: four characters and the pair's two units make six, so the colour
    // is kept.
    QCOMPARE(HTMLWertumwandlung(QStringLiteral("#123\U0001F600"), Aktuell), Aktuell);
}

QTEST_APPLESS_MAIN(TestHTMLWert)
#include "test_htmlwert.moc"
