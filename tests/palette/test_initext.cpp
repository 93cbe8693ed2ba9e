// SPDX-License-Identifier: GPL-3.0-or-later
// The INI text of the palette file: how values and names are read, and
// what a save writes and keeps, byte for byte.
#include "palettentext.h"

#include "palette/initext.h"

#include <QTest>

#include <climits>

// Feeds INI text held in memory to the reader and the writer of the 48 palette colours and
// compares the outcome with exact colours or exact bytes. IniText takes the bytes, PalettenLesen
// turns them into a Palette, PalettenSchreiben edits the text in place and Inhalt() gives the
// bytes back. A slot ending in _data fills a table, and Qt Test then runs the slot of the same
// name once per row. No test here touches the disk or depends on another.
class TestIniText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wert_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<TColor>("farbe");
        // The text is wrapped in QByteArray because Qt Test would store a bare string literal as a
        // QString, which does not match the column's type.
        QTest::newRow("dezimal") << QByteArray("255") << 255;
        QTest::newRow("clBtnFace") << QByteArray("-16777201") << clBtnFace;
        QTest::newRow("$FF") << QByteArray("$FF") << 255;
        QTest::newRow("0xFF") << QByteArray("0xFF") << 255;
        QTest::newRow("xff") << QByteArray("xff") << 255;
        QTest::newRow("0x0000FF") << QByteArray("0x0000FF") << 255;
        // Eight hex digits fill all 32 bits and are taken as a signed number, hence -1. The ninth
        // digit in "$100000000" exceeds 32 bits and gives 0.
        QTest::newRow("$FFFFFFFF") << QByteArray("$FFFFFFFF") << -1;
        QTest::newRow("-1") << QByteArray("-1") << -1;
        QTest::newRow("kleinste") << QByteArray("-2147483648") << INT_MIN;
        QTest::newRow("groesste") << QByteArray("2147483647") << INT_MAX;
        // One above INT_MAX gives 0; it is neither clamped nor wrapped round to INT_MIN.
        QTest::newRow("2147483648") << QByteArray("2147483648") << 0;
        QTest::newRow("$100000000") << QByteArray("$100000000") << 0;
        QTest::newRow("leer") << QByteArray("") << 0;
        QTest::newRow("12abc") << QByteArray("12abc") << 0;
        QTest::newRow("1.5") << QByteArray("1.5") << 0;
        QTest::newRow("1e3") << QByteArray("1e3") << 0;
        QTest::newRow("Blanks und Tab") << QByteArray(" \t 255 \t") << 255;
        // A matching pair of quotes around the value is dropped. A mixed pair, as two rows below,
        // leaves the value unreadable and gives 0.
        QTest::newRow("Anfuehrungszeichen") << QByteArray("\"255\"") << 255;
        QTest::newRow("Hochkommas") << QByteArray("'-1'") << -1;
        QTest::newRow("ungleiche Zeichen") << QByteArray("\"255'") << 0;
        // A comment behind a value counts as part of the value, so the colour is 0, not 255.
        QTest::newRow("Kommentar dahinter") << QByteArray("255 ; rot") << 0;
        // The literal is split because "\05" would be read as one octal escape. The explicit
        // length 4 keeps the bytes 2, 5, NUL, 5, which must not be read as 25.
        QTest::newRow("NUL") << QByteArray("25\0"
                                           "5",
                                           4)
                             << 0;
        QTest::newRow("kein UTF-8") << QByteArray("\xff\xfe") << 0;
        QTest::newRow("arabische Ziffer") << QByteArray("\xd9\xa3") << 0;
        QTest::newRow("lange Ziffernfolge") << QByteArray(100000, '9') << 0;
    }

    void wert()
    {
        QFETCH(QByteArray, text);
        QFETCH(TColor, farbe);
        Palette erwartet{};
        erwartet[6] = farbe;
        // The bad line for CFarbe8 follows on purpose: comparing the whole Palette shows that one
        // value lands in index 6 only and that its neighbour stays 0.
        QCOMPARE(PalettenLesen(IniText("[CFarben]\nCFarbe7=" + text + "\nCFarbe8=abc\n")), erwartet);
    }

    // Which lines count, as Windows' profile functions and other INI tools
    // write them.
    void namen_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<TColor>("farbe");
        QTest::newRow("Gross und klein, Blanks") << QByteArray("  [ cfarben ]  \n  cfarbe1 = 255 \n") << 1 << 255;
        QTest::newRow("configparser") << QByteArray("[CFarben]\ncfarbe12 = 7\n\n") << 12 << 7;
        QTest::newRow("CRLF") << QByteArray("[CFarben]\r\nCFarbe2=$FF00\r\n") << 2 << 0xFF00;
        QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBF[CFarben]\nCFarbe3=3\n") << 3 << 3;
        QTest::newRow("Kommentar hinter dem Kopf") << QByteArray("[CFarben] ; Farben\nCFarbe4=4") << 4 << 4;
        QTest::newRow("erster Schluessel gilt") << QByteArray("[CFarben]\nCFarbe5=1\ncfarbe5=2\n") << 5 << 1;
        // Asks for CFarbe7, which stands only in the second section of that name. That section is
        // ignored as a whole, not merged, so the result is 0.
        QTest::newRow("erster Abschnitt gilt")
            << QByteArray("[CFarben]\nCFarbe6=1\n[Anders]\n[cfarben]\nCFarbe6=2\nCFarbe7=3\n") << 7 << 0;
        QTest::newRow("vor jedem Abschnitt") << QByteArray("CFarbe8=8\n[CFarben]\n") << 8 << 0;
        QTest::newRow("anderer Abschnitt") << QByteArray("[CFarben]\n[Anders]\nCFarbe9=9\n") << 9 << 0;
        QTest::newRow("Semikolon") << QByteArray("[CFarben]\n;CFarbe10=10\n") << 10 << 0;
        QTest::newRow("Raute") << QByteArray("[CFarben]\n# CFarbe10=10\n") << 10 << 0;
        // The number must be written exactly: CFarbe011 is not taken for CFarbe11.
        QTest::newRow("fuehrende Null") << QByteArray("[CFarben]\nCFarbe011=11\n") << 11 << 0;
        QTest::newRow("ohne Gleichheitszeichen") << QByteArray("[CFarben]\nCFarbe13\n") << 13 << 0;
        QTest::newRow("Kopf ohne Klammer") << QByteArray("[CFarben\nCFarbe14=14\n") << 14 << 0;
        QTest::newRow("letzte Zeile ohne Ende") << QByteArray("[CFarben]\nCFarbe48=48") << 48 << 48;
        // The length 21 carries the text past the NUL. The name does not match with a NUL inside,
        // so CFarbe1 belongs to another section.
        QTest::newRow("Abschnitt mit NUL") << QByteArray("[CFar\0ben]\nCFarbe1=1\n", 21) << 1 << 0;
    }

    void namen()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, nummer);
        QFETCH(TColor, farbe);
        QCOMPARE(PalettenLesen(IniText(inhalt))[nummer - 1], farbe);
    }

    void ersteSpeicherung()
    {
        IniText text;
        PalettenSchreiben(text, Beispiel());
        // An empty text gets no blank line ahead of the header. The other 45 keys are written too,
        // although their colours are 0.
        QCOMPARE(text.Inhalt(),
                 "[CFarben]\nCFarbe1=255\nCFarbe2=32768\nCFarbe3=-16777201\n" + Schluessel(4, 48, Palette{}));
    }

    // A save changes the 48 key lines and adds what is missing; every other
    // byte stays.
    void fremdesBleibt_data()
    {
        QTest::addColumn<QByteArray>("alt");
        QTest::addColumn<QByteArray>("neu");
        const Palette p = Beispiel();
        // The same layouts run with both line endings, as added lines must take over the ending
        // the text already uses.
        for (const QByteArray& e : {QByteArray("\n"), QByteArray("\r\n")}) {
            const QByteArray name = e == "\n" ? "LF: " : "CRLF: ";
            // Existing keys are rewritten where they stand, so CFarbe2 stays ahead of CFarbe1, and
            // the missing 3 to 48 go in before the blank line that separates the next section.
            QTest::newRow(name + "alles zusammen")
                << "; Kopf" + e + "[Andere]" + e + "a = 1" + e + e + "[CFarben]" + e + "; Kommentar" + e
                    + "  cfarbe2 = 7" + e + "Fremd=x" + e + "CFarbe1=5" + e + e + "[Hinten]" + e + "b=2" + e
                << "; Kopf" + e + "[Andere]" + e + "a = 1" + e + e + "[CFarben]" + e + "; Kommentar" + e
                    + "CFarbe2=32768" + e + "Fremd=x" + e + "CFarbe1=255" + e + Schluessel(3, 48, p, e) + e
                    + "[Hinten]" + e + "b=2" + e;
            QTest::newRow(name + "ohne Abschnitt, ohne letztes Zeilenende")
                << "[Andere]" + e + "a=1"
                << "[Andere]" + e + "a=1" + e + e + "[CFarben]" + e + Schluessel(1, 48, p, e);
            // The unterminated key line must get its line end before keys 1 to 47 follow, or
            // CFarbe1 would run into its value.
            QTest::newRow(name + "Schluessel in der letzten Zeile ohne Ende")
                << "[CFarben]" + e + "CFarbe48=1"
                << "[CFarben]" + e + "CFarbe48=0" + e + Schluessel(1, 47, p, e);
            // Missing keys go to the end of the first section, ahead of the second header, and the
            // second section's CFarbe2=2 stays untouched.
            QTest::newRow(name + "zweiter gleichnamiger Abschnitt")
                << "[CFarben]" + e + "CFarbe1=1" + e + "[cfarben]" + e + "CFarbe2=2" + e
                << "[CFarben]" + e + "CFarbe1=255" + e + Schluessel(2, 48, p, e) + "[cfarben]" + e + "CFarbe2=2"
                    + e;
        }
        // The lengths 20 and 17 are needed because of the NUL in the first line. The new keys land
        // directly behind the header, before the binary line.
        QTest::newRow("BOM, Binaeres und NUL")
            << QByteArray("\xEF\xBB\xBF\x01\xff\0\n[CFarben]\n\xfe\xfd\n", 20)
            << QByteArray("\xEF\xBB\xBF\x01\xff\0\n[CFarben]\n", 17) + Schluessel(1, 48, p) + "\xfe\xfd\n";
        QTest::newRow("leerer Abschnitt am Ende ohne Zeilenende")
            << QByteArray("x=1\n[CFarben]") << "x=1\n[CFarben]\n" + Schluessel(1, 48, p);
    }

    void fremdesBleibt()
    {
        QFETCH(QByteArray, alt);
        QFETCH(QByteArray, neu);
        IniText text(alt);
        PalettenSchreiben(text, Beispiel());
        QCOMPARE(text.Inhalt(), neu);
        // What was written reads back, and a second save changes nothing.
        IniText wieder(neu);
        QCOMPARE(PalettenLesen(wieder), Beispiel());
        PalettenSchreiben(wieder, Beispiel());
        QCOMPARE(wieder.Inhalt(), neu);
    }
};

QTEST_APPLESS_MAIN(TestIniText)
#include "test_initext.moc"
