// SPDX-License-Identifier: GPL-3.0-or-later
// A high-contrast desktop: which GTK theme names ask for it, the theme name
// read from XSETTINGS data as a settings manager serves it (and nothing but
// a clean "not there" from data that is cut short or garbled), and the
// palette's contrasts.
#include "colour/farbe.h"
#include "desktop/kontrast.h"

#include <QTest>
#include <QtEndian>

#include <cmath>

namespace {

// XSETTINGS data in the given byte order: each entry is a name and either a
// string, an integer (int) or a colour (QColor).
QByteArray XSettings(bool grossEndian, const QList<QPair<QByteArray, QVariant>>& eintraege)
{
    // The lambdas below append to this buffer, so the order of the calls is the layout of the
    // data. The header takes 12 bytes: byte order at 0, serial at 4, entry count at 8; the first
    // entry starts at 12.
    QByteArray d;
    auto karte16 = [&](quint16 v) {
        char b[2];
        grossEndian ? qToBigEndian(v, b) : qToLittleEndian(v, b);
        d.append(b, 2);
    };
    auto karte32 = [&](quint32 v) {
        char b[4];
        grossEndian ? qToBigEndian(v, b) : qToLittleEndian(v, b);
        d.append(b, 4);
    };
    // Pads to a multiple of four: 13 bytes get 3 zeros. The outer % 4 keeps a text of 12 bytes
    // from getting 4 more.
    auto text = [&](const QByteArray& t) {
        d += t;
        d += QByteArray((4 - t.size() % 4) % 4, '\0');
    };
    // The order mark is a single byte, so it can be read before the order is known.
    d += char(grossEndian ? 1 : 0);
    d += QByteArray(3, '\0');
    karte32(7); // serial
    karte32(quint32(eintraege.size()));
    for (const auto& [name, wert] : eintraege) {
        // Whatever is neither int nor QColor is written as a string, so text has to be passed as a
        // QByteArray.
        const int typ = wert.typeId() == QMetaType::Int ? 0 : wert.typeId() == QMetaType::QColor ? 2 : 1;
        d += char(typ);
        d += '\0';
        // The length counts the name without its padding; a reader has to round it up to find the
        // next field.
        karte16(quint16(name.size()));
        text(name);
        karte32(3); // last change
        if (typ == 0) {
            karte32(quint32(wert.toInt()));
        } else if (typ == 2) {
            const QColor f = wert.value<QColor>();
            // Each 8-bit channel is stretched to 16 bits, 255 * 257 being 65535; the four together
            // take 8 bytes.
            for (int kanal : {f.red(), f.green(), f.blue(), f.alpha()})
                karte16(quint16(kanal * 257));
        } else {
            karte32(quint32(wert.toByteArray().size()));
            text(wert.toByteArray());
        }
    }
    return d;
}

// A palette colour as the colour library's contrast arithmetic takes it.
TColor Farbe(const QColor& farbe)
{
    // Alpha is dropped; only the three colour channels enter the contrast.
    return FarbeBilden(farbe.red(), farbe.green(), farbe.blue());
}

// The theme name stands fourth, so a reader has to step over an integer, a padded string and a
// colour, each of another size, before reaching it.
const QList<QPair<QByteArray, QVariant>> Gnome{
    {"Net/DoubleClickTime", 400},
    {"Gtk/CursorThemeName", QByteArray("Adwaita")},
    {"Gtk/Color", QColor(10, 20, 30)},
    {"Net/ThemeName", QByteArray("HighContrast")},
    {"Xft/Antialias", 1},
};

} // namespace

// addColumn and QFETCH find a column's type through Qt's metatypes; the macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(Kontrastart)

class TestKontrast : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The name has to match whole and in the same case. A variant after the colon matters only for
    // HighContrast, where "dark" selects the dark kind.
    void themen_data()
    {
        QTest::addColumn<QByteArray>("thema");
        QTest::addColumn<Kontrastart>("art");
        QTest::newRow("GNOME's switch") << QByteArray("HighContrast") << Kontrastart::Hell;
        QTest::newRow("inverse theme") << QByteArray("HighContrastInverse") << Kontrastart::Dunkel;
        QTest::newRow("GTK's dark variant") << QByteArray("HighContrast:dark") << Kontrastart::Dunkel;
        QTest::newRow("other variant") << QByteArray("HighContrast:light") << Kontrastart::Hell;
        QTest::newRow("Adwaita") << QByteArray("Adwaita") << Kontrastart::Normal;
        QTest::newRow("Adwaita:dark") << QByteArray("Adwaita:dark") << Kontrastart::Normal;
        QTest::newRow("similar name") << QByteArray("HighContrastBlue") << Kontrastart::Normal;
        QTest::newRow("case differs") << QByteArray("highcontrast") << Kontrastart::Normal;
        QTest::newRow("empty") << QByteArray() << Kontrastart::Normal;
    }

    void themen()
    {
        QFETCH(QByteArray, thema);
        QFETCH(Kontrastart, art);
        QCOMPARE(KontrastAusThema(thema), art);
    }

    // The edited rows write to fixed offsets in the layout XSettings builds, so a change to that
    // layout moves them.
    void xsettings_data()
    {
        QTest::addColumn<QByteArray>("daten");
        QTest::addColumn<QByteArray>("gefunden"); // "-" for nothing
        QTest::newRow("little endian") << XSettings(false, Gnome) << QByteArray("HighContrast");
        QTest::newRow("big endian") << XSettings(true, Gnome) << QByteArray("HighContrast");
        QTest::newRow("not there") << XSettings(false, {{"Net/IconThemeName", QByteArray("Adwaita")}})
                                   << QByteArray("-");
        QTest::newRow("none at all") << XSettings(false, {}) << QByteArray("-");
        // An empty string is still a value that was found, unlike "-", which expects no value.
        QTest::newRow("empty name") << XSettings(false, {{"Net/ThemeName", QByteArray("")}}) << QByteArray("");
        QTest::newRow("an integer of the name") << XSettings(false, {{"Net/ThemeName", 5}}) << QByteArray("-");
        QByteArray ordnung = XSettings(false, Gnome);
        ordnung[0] = 2;
        QTest::newRow("unknown byte order") << ordnung << QByteArray("-");
        QByteArray typ = XSettings(false, {{"Net/DoubleClickTime", 400}, {"Net/ThemeName", QByteArray("X")}});
        // Offset 12 is the type of the first entry. The size of an unknown type cannot be known,
        // so the theme name behind it is out of reach.
        typ[12] = 7;
        QTest::newRow("unknown type first") << typ << QByteArray("-");
        // Bytes 8 to 11 hold the count; with 0xFF and 0x7F written it reads 0x7F0000FF instead of
        // 5.
        QByteArray lang = XSettings(false, Gnome);
        lang[8] = char(0xFF); // far more entries than there are
        lang[11] = char(0x7F);
        QTest::newRow("count too large, found before the end") << lang << QByteArray("HighContrast");
        QByteArray riesig = XSettings(false, {{"Net/ThemeName", QByteArray("HighContrast")}});
        // Offset 36 is 12 for the header, 4 for type and name length, 16 for the padded name and 4
        // for the last change.
        riesig[36] = char(0xFF); // the string's length: 4 GiB
        riesig[37] = char(0xFF);
        riesig[38] = char(0xFF);
        riesig[39] = char(0xFF);
        QTest::newRow("string longer than the data") << riesig << QByteArray("-");
        QTest::newRow("empty data") << QByteArray() << QByteArray("-");
    }

    void xsettings()
    {
        QFETCH(QByteArray, daten);
        QFETCH(QByteArray, gefunden);
        const std::optional<QByteArray> thema = XSettingsText(daten, "Net/ThemeName");
        // Presence is compared first, so an absent name and an empty one cannot pass for each
        // other.
        QCOMPARE(thema.has_value(), gefunden != "-");
        if (thema)
            QCOMPARE(*thema, gefunden);
    }

    // Every cut of sound data reads as nothing or as the whole name, in
    // both byte orders, never past the end (the sanitizers watch).
    void abgeschnitten()
    {
        for (bool gross : {false, true}) {
            const QByteArray ganz = XSettings(gross, Gnome);
            // The whole data is 180 bytes and the theme's text ends at 152, so shorter cuts lack
            // part of the entry and longer ones lose only what follows it.
            for (int laenge = 0; laenge < ganz.size(); ++laenge) {
                const QByteArray teil = ganz.left(laenge);
                const std::optional<QByteArray> thema = XSettingsText(teil, "Net/ThemeName");
                QVERIFY2(!thema || *thema == "HighContrast", qPrintable(QString::number(laenge)));
            }
        }
    }

    void palette_data()
    {
        QTest::addColumn<Kontrastart>("art");
        QTest::newRow("light") << Kontrastart::Hell;
        QTest::newRow("inverse") << Kontrastart::Dunkel;
    }

    // Text, frames and selection at the contrasts high contrast stands for.
    void palette()
    {
        QFETCH(Kontrastart, art);
        const QPalette p = KontrastPalette(art);
        QCOMPARE(p.color(QPalette::Window), art == Kontrastart::Dunkel ? QColor(Qt::black) : QColor(Qt::white));
        // Naming std::pair in the first element fixes the type for the bare braces after it.
        // Shadow and Dark are held against Button because they draw its edges.
        for (auto [vorn, hinten] : {std::pair{QPalette::WindowText, QPalette::Window},
                                    {QPalette::Text, QPalette::Base},
                                    {QPalette::ButtonText, QPalette::Button},
                                    {QPalette::HighlightedText, QPalette::Highlight},
                                    {QPalette::Link, QPalette::Base},
                                    {QPalette::ToolTipText, QPalette::ToolTipBase},
                                    {QPalette::Shadow, QPalette::Button},
                                    {QPalette::Dark, QPalette::Button}})
            QVERIFY2(Kontrastverhaeltnis(Farbe(p.color(vorn)), Farbe(p.color(hinten))) >= 7.0,
                     qPrintable(QString::number(vorn)));
        // The disabled group has to be named, since the lookups above read the palette's current
        // group. Its text may be fainter, 4.5 instead of 7.
        QVERIFY(Kontrastverhaeltnis(Farbe(p.color(QPalette::Disabled, QPalette::Text)),
                                    Farbe(p.color(QPalette::Disabled, QPalette::Base)))
                >= 4.5);
    }
};

// Runs with a QCoreApplication only, so no display is needed; QPalette and QColor work as plain
// values.
QTEST_GUILESS_MAIN(TestKontrast)
#include "test_kontrast.moc"
