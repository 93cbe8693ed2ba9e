// SPDX-License-Identifier: GPL-3.0-or-later
// Reading integers from the number fields and from pieces of colour codes.
#include "colour/farbe.h"

#include <QTest>

namespace {

// Builds the expected message by joining strings. With arg(), a text such as %1 could be taken for
// a placeholder, and one of the invalid rows is exactly that.
QString Meldung(const QString& text)
{
    return u'\'' + text + QStringLiteral("' ist kein gültiger Integerwert");
}

} // namespace

// Checks ZahlLesen, which reads optional blanks, an optional sign, an optional hex prefix and then
// digits up to the end of the text. The valid rows compare the number. The invalid ones expect an
// EConvertError whose message quotes the text unchanged, and the free function Meldung builds the
// same message for comparison. The last slots cover very long texts and the exception seen as a
// std::exception.
class TestZahlLesen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void GueltigeTexte_data();
    void GueltigeTexte();
    void UngueltigeTexte_data();
    void UngueltigeTexte();
    void LangeTexte();
    void WhatIstUtf8DerMeldung();
};

void TestZahlLesen::GueltigeTexte_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("erwartet");

    QTest::newRow("plain") << "12" << 12;
    QTest::newRow("leading blank") << " 12" << 12;
    QTest::newRow("several leading blanks") << "   12" << 12;
    QTest::newRow("blanks before sign") << "  -5" << -5;
    QTest::newRow("minus") << "-5" << -5;
    QTest::newRow("plus") << "+5" << 5;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("minus zero") << "-0" << 0;
    QTest::newRow("double zero") << "00" << 0;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("dollar") << "$1F" << 31;
    QTest::newRow("x") << "x1F" << 31;
    QTest::newRow("X mixed case") << "X1f" << 31;
    QTest::newRow("0x") << "0x1F" << 31;
    QTest::newRow("0X") << "0X1f" << 31;
    QTest::newRow("0x0") << "0x0" << 0;
    // The sign comes before the prefix and applies to the hex value: $10 is 16, so the result is
    // -16. The other order, $-1, is among the invalid rows.
    QTest::newRow("sign before prefix") << "-$10" << -16;
    QTest::newRow("plus before 0x") << "+0x10" << 16;
    QTest::newRow("blank, sign, x") << " -x1" << -1;
    QTest::newRow("all bits") << "$FFFFFFFF" << -1;
    QTest::newRow("lower-case hex") << "$ffffffff" << -1;
    // Leading zeros do not count toward the limit of eight hex digits, so eleven digits are fine
    // here, while $100000000 has nine that count and is refused.
    QTest::newRow("hex leading zeros free") << "$00000000001" << 1;
    QTest::newRow("hex int max") << "$7FFFFFFF" << INT_MAX;
    QTest::newRow("hex int min") << "$80000000" << INT_MIN;
    // Hex digits are taken as a 32-bit pattern, and the minus wraps within it: negating 0x80000000
    // gives 0x80000000 again, and negating 0xFFFFFFFF gives 1.
    QTest::newRow("minus hex int min wraps") << "-$80000000" << INT_MIN;
    QTest::newRow("minus all bits") << "-$FFFFFFFF" << 1;
    QTest::newRow("int max") << "2147483647" << INT_MAX;
    // Decimal numbers do not wrap. The magnitude 2147483648 is allowed only with a minus, and
    // without one it is an invalid row.
    QTest::newRow("int min") << "-2147483648" << INT_MIN;
    QTest::newRow("int max with zeros") << "+0002147483647" << INT_MAX;
    QTest::newRow("colour piece") << "$0a" << 10;
}

void TestZahlLesen::GueltigeTexte()
{
    QFETCH(QString, text);
    QFETCH(int, erwartet);
    QCOMPARE(ZahlLesen(text), erwartet);
}

void TestZahlLesen::UngueltigeTexte_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("trailing blank") << "12 ";
    QTest::newRow("blank between digits") << "1 2";
    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("lone minus") << "-";
    QTest::newRow("lone plus") << "+";
    QTest::newRow("two signs") << "--1";
    QTest::newRow("plus minus") << "+-1";
    QTest::newRow("blank after sign") << "- 1";
    QTest::newRow("lone dollar") << "$";
    QTest::newRow("lone 0x") << "0x";
    QTest::newRow("lone x") << "x";
    QTest::newRow("sign after prefix") << "$-1";
    QTest::newRow("sign after 0x") << "0x+1";
    QTest::newRow("blank after prefix") << "$ 1";
    QTest::newRow("two prefixes") << "$0x1";
    // Just one zero may stand before the x. Here the first 0 is a digit, which makes the x a
    // foreign character.
    QTest::newRow("zero before 0x") << "00x1";
    QTest::newRow("nine significant hex digits") << "$100000000";
    QTest::newRow("int max + 1") << "2147483648";
    QTest::newRow("int min - 1") << "-2147483649";
    QTest::newRow("overflows 64 bits") << "99999999999999999999999";
    QTest::newRow("hex overflows 64 bits") << "$FFFFFFFFFFFFFFFFFFFF";
    QTest::newRow("exponent") << "1e3";
    QTest::newRow("hex digit without prefix") << "1F";
    QTest::newRow("decimal point") << "1.0";
    QTest::newRow("comma") << "1,0";
    QTest::newRow("tab is no blank") << "\t12";
    QTest::newRow("no-break space is no blank") << QStringLiteral("\u00A012");
    // QChar::isDigit accepts these characters, so digits have to be compared with the ASCII range
    // 0 to 9.
    QTest::newRow("arabic-indic digits") << QStringLiteral("\u0661\u0662");
    QTest::newRow("fullwidth digits") << QStringLiteral("\uFF11\uFF12");
    QTest::newRow("superscript two") << QStringLiteral("\u00B2");
    QTest::newRow("fullwidth hex letter") << QStringLiteral("$\uFF21");
    // The length is given because a NUL would otherwise end the string, leaving a valid 1. The NUL
    // has to count as a foreign character, not as the end of the number.
    QTest::newRow("embedded NUL") << QString::fromUtf16(u"1\0002", 3);
    QTest::newRow("trailing NUL") << QString::fromUtf16(u"12\000", 3);
    QTest::newRow("lone NUL") << QString(QChar(0));
    QTest::newRow("surrogate pair") << QStringLiteral("1\U0001D7CE");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800));
    // A byte with the low 8 bits of '5' must not pass as '5'.
    QTest::newRow("char with ASCII low byte") << QString(QChar(0x0135));
    QTest::newRow("percent placeholder kept") << "%1";
}

void TestZahlLesen::UngueltigeTexte()
{
    QFETCH(QString, text);
    try {
        const int wert = ZahlLesen(text);
        // Reached only if no exception came. QFAIL leaves the function, and the number in its
        // message shows how the text was misread.
        QFAIL(qPrintable(QStringLiteral("accepted, gave %1").arg(wert)));
    } catch (const EConvertError& fehler) {
        // The quoted text is the untouched input: for "12 " the trailing blank has to appear
        // between the quotes.
        QCOMPARE(fehler.Meldung(), Meldung(text));
    }
}

void TestZahlLesen::LangeTexte()
{
    const QString nullen(100000, u'0');
    // A limit on the length of the text would fail here, as only digits after the leading zeros
    // may count.
    QCOMPARE(ZahlLesen(nullen + u'1'), 1);
    QCOMPARE(ZahlLesen(QString(100000, u' ') + u'-' + nullen + QStringLiteral("42")), -42);
    QCOMPARE(ZahlLesen(u'$' + nullen + QStringLiteral("FFFFFFFF")), -1);

    const QString neunen(100000, u'9');
    try {
        // The return value is dropped because only the exception matters. With this many digits
        // the overflow has to be noticed while reading, since no integer type could hold the
        // number.
        ZahlLesen(neunen);
        QFAIL("a hundred thousand nines accepted");
    } catch (const EConvertError& fehler) {
        QCOMPARE(fehler.Meldung(), Meldung(neunen));
    }
}

void TestZahlLesen::WhatIstUtf8DerMeldung()
{
    const QString text = QStringLiteral("gr\u00FCn");
    try {
        ZahlLesen(text);
        QFAIL("accepted");
    } catch (const std::exception& fehler) {
        // Both the text and the fixed part of the message contain ü, two bytes in UTF-8, so what()
        // in another encoding would not compare equal.
        QCOMPARE(QString::fromUtf8(fehler.what()), Meldung(text));
        // Ensures that a handler for Fehler catches this error too, not only one for
        // EConvertError.
        QVERIFY(dynamic_cast<const Fehler*>(&fehler) != nullptr);
    }
}

QTEST_APPLESS_MAIN(TestZahlLesen)
#include "test_zahllesen.moc"
