// SPDX-License-Identifier: GPL-3.0-or-later
// Palette files in UTF-16 with a byte order mark and files whose lines end
// in a lone CR, read and saved on disk: every byte but the edited keys stays.
#include "palettentext.h"

#include "palette/initext.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Text to UTF-16 bytes with the mark; code units given as they are, so that
// an unpaired surrogate goes in unchanged.
QByteArray Utf16(const QString& text, bool grossEndian)
{
    QByteArray aus = grossEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (QChar z : text) {
        // Each code unit is split by hand, with no converter in between: ü is 00FC and becomes FC
        // 00 in little endian, 00 FC in big endian.
        const char hoch = static_cast<char>(z.unicode() >> 8);
        const char tief = static_cast<char>(z.unicode() & 0xFF);
        aus += grossEndian ? hoch : tief;
        aus += grossEndian ? tief : hoch;
    }
    return aus;
}

} // namespace

// Writes palette files in unusual encodings to a temporary folder, loads them, saves the example
// palette over them and compares the bytes on disk. In the UTF-16 rows the expected file is built
// as a QString from the same head and foot as the old one, then encoded by Utf16, so a change
// outside the key lines shows up. The last test leaves the disk out and checks that IniText alone
// gives back what it was given.
class TestKodierung : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void utf16Rundreise_data()
    {
        QTest::addColumn<bool>("grossEndian");
        QTest::addColumn<QByteArray>("ungerade"); // a stray last byte
        QTest::newRow("UTF-16LE") << false << QByteArray();
        QTest::newRow("UTF-16BE") << true << QByteArray();
        QTest::newRow("UTF-16LE, ungerade Laenge") << false << QByteArray("\x41");
    }

    void utf16Rundreise()
    {
        QFETCH(bool, grossEndian);
        QFETCH(QByteArray, ungerade);
        const QString e = QStringLiteral("\r\n");
        // D83C DFA8 is a valid surrogate pair, while the DC00 behind "Grün" stands alone. A
        // converter would usually replace the lone one, and the saved file would then differ.
        const QString kopf = QStringLiteral("; Farben für Tintaro ") + QChar(0xD83C) + QChar(0xDFA8) + e
            + QStringLiteral("[Andere]") + e + QStringLiteral("Name=Grün ") + QChar(0xDC00) + e + e
            + QStringLiteral("[CFarben]") + e;
        // Starts with a line end, which makes the blank line before [Hinten]; keys 3 to 48 must be
        // added ahead of it.
        const QString fuss = e + QStringLiteral("[Hinten]") + e + QStringLiteral("ß=1") + e;
        const QString alt = kopf + QStringLiteral("CFarbe2 = $FF00") + e + QStringLiteral("Fremd=ä") + e
            + QStringLiteral("CFarbe1=Rot") + e + fuss;

        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("tintaro.ini"));
        QVERIFY(Schreiben(pfad, Utf16(alt, grossEndian) + ungerade));
        const Palette geladen = PalettenDateiLaden(pfad);
        // "Rot" is no number and loads as 0, yet the save below still replaces that line in place.
        QCOMPARE(geladen[0], 0);
        QCOMPARE(geladen[1], 0xFF00);

        const Palette p = Beispiel();
        PalettenDateiSpeichern(pfad, p);
        const QString neu = kopf + QStringLiteral("CFarbe2=32768") + e + QStringLiteral("Fremd=ä") + e
            + QStringLiteral("CFarbe1=255") + e + QString::fromLatin1(Schluessel(3, 48, p, "\r\n")) + fuss;
        // The odd byte is half a code unit and must come out again behind the added text.
        QCOMPARE(Lesen(pfad), Utf16(neu, grossEndian) + ungerade);
        QCOMPARE(PalettenDateiLaden(pfad), p);
        // A second save changes nothing.
        PalettenDateiSpeichern(pfad, p);
        QCOMPARE(Lesen(pfad), Utf16(neu, grossEndian) + ungerade);
    }

    void nurCR()
    {
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("tintaro.ini"));
        QVERIFY(Schreiben(pfad, "; alt\r[CFarben]\rCFarbe1=255\rCFarbe2=$FF00\r\r[x]\rCFarbe3=1"));
        const Palette geladen = PalettenDateiLaden(pfad);
        QCOMPARE(geladen[0], 255);
        QCOMPARE(geladen[1], 0xFF00);
        // CFarbe3 stands under [x], so it does not count here, and the save leaves that line alone
        // and unterminated.
        QCOMPARE(geladen[2], 0);

        const Palette p = Beispiel();
        PalettenDateiSpeichern(pfad, p);
        QCOMPARE(Lesen(pfad),
                 "; alt\r[CFarben]\rCFarbe1=255\rCFarbe2=32768\r" + Schluessel(3, 48, p, "\r")
                     + "\r[x]\rCFarbe3=1");
        QCOMPARE(PalettenDateiLaden(pfad), p);
    }

    // Unchanged text comes out byte for byte, whatever it holds.
    void unveraendert_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::newRow("nur die Marke LE") << QByteArray("\xFF\xFE");
        QTest::newRow("Marke BE und ein Byte") << QByteArray("\xFE\xFF\x00");
        // A low surrogate ahead of a high one makes two unpaired units, not one character.
        QTest::newRow("Surrogate verkehrt") << Utf16(QString(QChar(0xDC00)) + QChar(0xD800), false);
        QTest::newRow("hohes Surrogat am Ende") << Utf16(QStringLiteral("a=") + QChar(0xD800), true);
        // No line ending may be unified: "\r\n\r\r\n" holds a CRLF, a lone CR and another CRLF.
        QTest::newRow("CR, LF, CRLF gemischt") << QByteArray("a\rb\nc\r\n\r\r\nd");
    }

    void unveraendert()
    {
        QFETCH(QByteArray, inhalt);
        QCOMPARE(IniText(inhalt).Inhalt(), inhalt);
    }
};

QTEST_APPLESS_MAIN(TestKodierung)
#include "test_kodierung.moc"
