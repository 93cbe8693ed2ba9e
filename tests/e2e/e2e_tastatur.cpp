// SPDX-License-Identifier: GPL-3.0-or-later
// The jobs that needed a mouse, done with the keyboard alone on a real X
// server: Tab reaches the palette, the arrows move in it, Insert stores the
// current colour and Return takes a swatch's colour, the menu key offers
// both; Return on the magnifier starts a picking that the arrow keys steer
// pixel by pixel and Return ends, while Escape keeps the old colour. What
// happens is read from the screen: the focus mark, the swatches, the
// preview, the real pointer and the HTML notation.
#include "sitzung.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// Client coordinates of the window's elements.
const QPoint Vorschau(80, 30);
const QPoint HTMLFeld(100, 215);
const QPoint CFarbe1(7 + 1 + 15, 236 + 2 + 10);
const QPoint CFarbe3(7 + 36 + 15, 236 + 2 + 10);
// A pixel of a swatch's focus mark, one pixel inside its outline (left
// edge, half way down), and of the magnifier's, one pixel inside its left
// edge. The mark is black or white, whichever stands out from the fill.
const QPoint Marke1(7 + 1 + 1, 236 + 2 + 10);
const QPoint Marke3(7 + 36 + 1, 236 + 2 + 10);
const QPoint LupenMarke(172 + 1, 9 + 22);
const QPoint LupenInneres(172 + 6, 9 + 6);

const QColor Weiss(255, 255, 255);
const QColor Schwarz(0, 0, 0);
const QColor Hell(0xAB, 0xCD, 0xEF);
const QColor Dunkel(0x10, 0x20, 0x30);

QString HTMLLesen(Sitzung& s)
{
    s.Klicken(HTMLFeld);
    s.Taste(QStringLiteral("Home"));
    s.Taste(QStringLiteral("shift+End"));
    return s.Auswahl();
}

QPoint Zeiger(Sitzung& s)
{
    const QString aus = s.Befehl(QStringLiteral("xdotool"), {QStringLiteral("getmouselocation")});
    const auto t = QRegularExpression(QStringLiteral("x:(\\d+) y:(\\d+)")).match(aus);
    return t.hasMatch() ? QPoint(t.captured(1).toInt(), t.captured(2).toInt()) : QPoint(-1, -1);
}

} // namespace

class E2eTastatur : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(s.Bereit(), "Xvfb did not start");
        // A 2x2 tile on the root: #ABCDEF at odd x and odd y, #102030 elsewhere,
        // so that a step of one pixel shows in the colour.
        QFile kachel(s.Ordner() + QStringLiteral("/kachel.xbm"));
        QVERIFY(kachel.open(QIODevice::WriteOnly));
        kachel.write("#define k_width 2\n#define k_height 2\nstatic char k_bits[] = {\n   0x00, 0x02};\n");
        kachel.close();
        s.Befehl(QStringLiteral("xsetroot"),
                 {QStringLiteral("-bitmap"), kachel.fileName(), QStringLiteral("-fg"), QStringLiteral("#ABCDEF"),
                  QStringLiteral("-bg"), QStringLiteral("#102030")});
        QCOMPARE(s.BildschirmPixel(QPoint(41, 21)), Hell);
        QCOMPARE(s.BildschirmPixel(QPoint(42, 21)), Dunkel);
        QVERIFY2(s.Starten(), "the program's window did not appear");
    }

    void paletteMitTasten()
    {
        // The current colour 200, 100, 50 from the number fields.
        const char* werte[] = {"200", "100", "50"};
        for (int i = 0; i < 3; ++i) {
            s.Klicken(QPoint(196 + 13, 70 + 24 * i + 10));
            s.Taste(QStringLiteral("ctrl+a"));
            s.Tippen(QString::fromLatin1(werte[i]));
        }
        const QColor a(200, 100, 50);
        // From the HTML field on: the copy buttons, the logo, "Windows",
        // the colour list, the palette list, "Speichern", then the palette.
        s.Klicken(HTMLFeld);
        QCOMPARE(s.FensterPixel(Marke1), Schwarz);
        for (int i = 0; i < 8; ++i)
            s.Taste(QStringLiteral("Tab"));
        // On the black swatch a white ring, three pixels wide inside the outline.
        QCOMPARE(s.FensterPixel(Marke1), Weiss);
        QCOMPARE(s.FensterPixel(Marke1 + QPoint(2, 0)), Weiss);
        QCOMPARE(s.FensterPixel(Marke1 + QPoint(3, 0)), Schwarz);

        s.Taste(QStringLiteral("Insert"));
        QCOMPARE(s.FensterPixel(CFarbe1), a);
        s.Taste(QStringLiteral("Right"));
        QCOMPARE(s.FensterPixel(Marke3), Weiss);
        QCOMPARE(s.FensterPixel(Marke1), a);
        s.Taste(QStringLiteral("Return"));
        QCOMPARE(s.FensterPixel(Vorschau), Schwarz);

        // The menu key's menu opens on its first entry: take the colour.
        s.Taste(QStringLiteral("Left"));
        s.Taste(QStringLiteral("Menu"));
        s.Taste(QStringLiteral("Return"));
        QCOMPARE(s.FensterPixel(Vorschau), a);
        // Shift+F10's menu, second entry: store it in the third swatch.
        s.Taste(QStringLiteral("Right"));
        s.Taste(QStringLiteral("shift+F10"));
        s.Taste(QStringLiteral("Down"));
        s.Taste(QStringLiteral("Return"));
        QCOMPARE(s.FensterPixel(CFarbe3), a);
        // The mark turns black against the lighter colour.
        QCOMPARE(s.FensterPixel(Marke3), Schwarz);
        QCOMPARE(HTMLLesen(s), QStringLiteral("#C86432"));
        // The click gave the focus to the HTML field: the mark is gone.
        QCOMPARE(s.FensterPixel(Marke3), a);
    }

    void aufnahmeMitTasten()
    {
        // Back from the HTML field over the notation list to the magnifier.
        s.Klicken(HTMLFeld);
        s.Xdotool({QStringLiteral("mousemove"), QStringLiteral("41"), QStringLiteral("21")});
        QCOMPARE(Zeiger(s), QPoint(41, 21));
        QCOMPARE(s.FensterPixel(LupenMarke), s.FensterPixel(LupenInneres));
        s.Taste(QStringLiteral("shift+Tab"));
        s.Taste(QStringLiteral("shift+Tab"));
        // Black on the light face the idle magnifier shows.
        QCOMPARE(s.FensterPixel(LupenMarke), Schwarz);

        s.Taste(QStringLiteral("Return"));
        QCOMPARE(s.FensterPixel(Vorschau), Hell);
        const struct {
            const char* taste;
            QPoint zeiger;
            QColor farbe;
        } schritte[] = {
            {"Right", {42, 21}, Dunkel},
            {"Right", {43, 21}, Hell},
            {"shift+Down", {43, 31}, Hell},
            {"Left", {42, 31}, Dunkel},
        };
        for (const auto& schritt : schritte) {
            s.Taste(QString::fromLatin1(schritt.taste));
            QCOMPARE(Zeiger(s), schritt.zeiger);
            QCOMPARE(s.FensterPixel(Vorschau), schritt.farbe);
        }
        // The magnifier shows the tiled desktop around the pointer.
        QVERIFY(Warten([this] {
            const QColor c = s.FensterPixel(LupenInneres);
            return c == Hell || c == Dunkel;
        }));
        s.Taste(QStringLiteral("Return"));
        QCOMPARE(HTMLLesen(s), QStringLiteral("#102030"));

        // Escape: the preview goes back, the colour stays.
        s.Taste(QStringLiteral("shift+Tab"));
        s.Taste(QStringLiteral("shift+Tab"));
        s.Xdotool({QStringLiteral("mousemove"), QStringLiteral("42"), QStringLiteral("31")});
        s.Taste(QStringLiteral("Return"));
        s.Taste(QStringLiteral("Right"));
        QCOMPARE(Zeiger(s), QPoint(43, 31));
        QCOMPARE(s.FensterPixel(Vorschau), Hell);
        s.Taste(QStringLiteral("Escape"));
        QCOMPARE(s.FensterPixel(Vorschau), Dunkel);
        // No longer picking: the arrows move no pointer.
        s.Taste(QStringLiteral("Right"));
        QCOMPARE(Zeiger(s), QPoint(43, 31));
        QCOMPARE(HTMLLesen(s), QStringLiteral("#102030"));
    }

private:
    Sitzung s;
};

QTEST_GUILESS_MAIN(E2eTastatur)
#include "e2e_tastatur.moc"
