// SPDX-License-Identifier: GPL-3.0-or-later
// GetImage data of the root window's formats to colours.
#include "picker/x11bildschirm.h"

#include <QTest>

#include <vector>

// Feeds hand-built byte buffers to X11BildUmwandeln and compares the resulting pixels with known
// colours. The table-driven part varies byte order, channel masks and pixel size over a single row
// of two pixels, checking the first and last. The other part covers what one row cannot show:
// where a second row starts, and that short data or an unsupported pixel size yields a null image.
// The metatype declaration lets the format struct travel through a QTest data column.
Q_DECLARE_METATYPE(X11Pixelformat)

class TestPixelformate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void umwandeln_data()
    {
        QTest::addColumn<X11Pixelformat>("format");
        QTest::addColumn<QByteArray>("daten");
        QTest::addColumn<int>("breite");
        QTest::addColumn<QRgb>("erstes");
        QTest::addColumn<QRgb>("letztes");

        X11Pixelformat f32;
        // The explicit length matters because the data contains zero bytes, at which a plain C
        // string would end. Read low byte first, 56 34 12 00 is 0x00123456, so red is 0x12 under
        // the default masks.
        QTest::newRow("32 bit, LSB zuerst") << f32 << QByteArray("\x56\x34\x12\x00\xFF\xEE\xDD\x00", 8) << 2
                                            << qRgb(0x12, 0x34, 0x56) << qRgb(0xDD, 0xEE, 0xFF);
        X11Pixelformat msb = f32;
        msb.hoeheresByteZuerst = true;
        QTest::newRow("32 bit, MSB zuerst") << msb << QByteArray("\x00\x12\x34\x56\x00\xDD\xEE\xFF", 8) << 2
                                            << qRgb(0x12, 0x34, 0x56) << qRgb(0xDD, 0xEE, 0xFF);
        X11Pixelformat bgr = f32;
        // The same bytes still form 0x00123456, but red now comes from the low byte, 0x56, and
        // blue from 0x12.
        bgr.rotMaske = 0x0000FF;
        bgr.blauMaske = 0xFF0000;
        QTest::newRow("32 bit, BGR") << bgr << QByteArray("\x56\x34\x12\x00\x01\x02\x03\x00", 8) << 2
                                     << qRgb(0x56, 0x34, 0x12) << qRgb(0x01, 0x02, 0x03);
        // Three bytes per pixel, rows padded to 32 bits: 2 pixels take 8 bytes.
        X11Pixelformat f24 = f32;
        f24.bitsProPixel = 24;
        QTest::newRow("24 bit gepackt") << f24 << QByteArray("\x56\x34\x12\xFF\xEE\xDD\x99\x99", 8) << 2
                                        << qRgb(0x12, 0x34, 0x56) << qRgb(0xDD, 0xEE, 0xFF);
        // 5-6-5: full components must become 255, not 248 or 252.
        X11Pixelformat f16;
        f16.bitsProPixel = 16;
        f16.rotMaske = 0xF800;
        f16.gruenMaske = 0x07E0;
        f16.blauMaske = 0x001F;
        // The second pixel, 00 F8, reads as 0xF800: all five red bits set, nothing else.
        QTest::newRow("16 bit 565") << f16 << QByteArray("\xFF\xFF\x00\xF8", 4) << 2 << qRgb(255, 255, 255)
                                    << qRgb(255, 0, 0);
    }

    void umwandeln()
    {
        QFETCH(X11Pixelformat, format);
        QFETCH(QByteArray, daten);
        QFETCH(int, breite);
        QFETCH(QRgb, erstes);
        QFETCH(QRgb, letztes);
        const auto* roh = reinterpret_cast<const std::uint8_t*>(daten.constData());
        const QImage bild = X11BildUmwandeln(roh, static_cast<std::size_t>(daten.size()), breite, 1, format);
        QVERIFY(!bild.isNull());
        QCOMPARE(bild.size(), QSize(breite, 1));
        QCOMPARE(bild.pixel(0, 0), erstes);
        QCOMPARE(bild.pixel(breite - 1, 0), letztes);
    }

    void zeilenmitAusrichtung()
    {
        // 3 x 2 pixels at 24 bits: 9 bytes per row padded to 12.
        X11Pixelformat f24;
        f24.bitsProPixel = 24;
        std::vector<std::uint8_t> daten(24, 0);
        daten[12] = 0x03;     // second row, first pixel: blue 3
        // The last pixel starts at 12 + 2 * 3 = 18 and red is its third byte, hence 20. With
        // unpadded 9-byte rows, the blue at byte 12 would land in the second pixel instead.
        daten[12 + 8] = 0x07; // second row, last pixel: red 7
        const QImage bild = X11BildUmwandeln(daten.data(), daten.size(), 3, 2, f24);
        QCOMPARE(bild.pixel(0, 1), qRgb(0, 0, 3));
        QCOMPARE(bild.pixel(2, 1), qRgb(7, 0, 0));
        // One byte short: refused instead of reading past the reply.
        QVERIFY(X11BildUmwandeln(daten.data(), daten.size() - 1, 3, 2, f24).isNull());
        // One pixel needs far less than these 24 bytes, so only the format can cause the refusal.
        X11Pixelformat unbekannt;
        unbekannt.bitsProPixel = 12;
        QVERIFY(X11BildUmwandeln(daten.data(), daten.size(), 1, 1, unbekannt).isNull());
    }
};

QTEST_APPLESS_MAIN(TestPixelformate)
#include "test_pixelformate.moc"
