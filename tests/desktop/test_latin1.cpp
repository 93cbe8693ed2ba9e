// SPDX-License-Identifier: GPL-3.0-or-later
// The keeper's text for the STRING target: ISO 8859-1, with '?' for what it
// cannot hold and for broken UTF-8, never a byte of a sequence on its own.
#include "ablagehalter.h"

#include <QTest>

class TestLatin1 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Expected values are raw bytes. A character that does not fit gives one '?' however many
    // bytes it had, whereas broken input gives one for each byte that cannot be used.
    void umwandeln_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("latin1");
        QTest::newRow("ASCII notation") << QByteArray("RGB(18,52,86)") << QByteArray("RGB(18,52,86)");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        // C3 BC carries the bits 00011 and 111100, together 0xFC; C3 9F gives 0xDF in the same
        // way.
        QTest::newRow("two-byte, in range") << QByteArray("gr\xC3\xBC\xC3\x9F") << QByteArray("gr\xFC\xDF");
        QTest::newRow("highest Latin-1") << QByteArray("\xC3\xBF") << QByteArray("\xFF");
        // C5 81 is U+0141, above 0xFF. The x behind it shows that both bytes were consumed.
        QTest::newRow("two-byte, beyond") << QByteArray("\xC5\x81x") << QByteArray("?x");
        QTest::newRow("three-byte (euro sign)") << QByteArray("1\xE2\x82\xAC") << QByteArray("1?");
        QTest::newRow("four-byte") << QByteArray("\xF0\x9F\x8E\xA8!") << QByteArray("?!");
        // The literal is split because a hex escape would take the b as a further digit.
        QTest::newRow("stray continuation") << QByteArray("a\x80"
                                                          "b")
                                            << QByteArray("a?b");
        // Two bytes of an unfinished three-byte sequence give two question marks.
        QTest::newRow("cut short at the end") << QByteArray("a\xE2\x82") << QByteArray("a??");
        // The ASCII byte after a lone lead byte must survive.
        QTest::newRow("lead byte then ASCII") << QByteArray("\xC3"
                                                            "A")
                                              << QByteArray("?A");
    }

    void umwandeln()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, latin1);
        QCOMPARE(QByteArray::fromStdString(NachLatin1(utf8.toStdString())), latin1);
    }
};

QTEST_GUILESS_MAIN(TestLatin1)
#include "test_latin1.moc"
