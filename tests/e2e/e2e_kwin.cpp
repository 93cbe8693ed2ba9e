// SPDX-License-Identifier: GPL-3.0-or-later
// The program natively under KDE's KWin (a virtual output, at scale 1 and
// 2), which gives ordinary clients no capture protocol: the live picking
// reads the screen through KWin's ScreenShot2, which answers only a program
// whose installed launcher names it. With that launcher a click on the
// magnifier starts a picking that goes on after the release: the preview
// follows the pointer over the desktop, a left click takes the colour,
// Escape or a right click keeps the old one. Without it the program falls
// back to the desktop portal, and with none running says so.
#include "sitzung.h"

#include <QStandardPaths>
#include <QTest>

namespace {

const QPoint Lupenmitte(172 + 24, 9 + 22);
const QPoint HTMLFeld(100, 215);
const QPoint Vorschau(80, 30);
const QRgb Hintergrund = qRgb(0x3a, 0x6e, 0xa5);

// The window's pixel as the output shows it, the pointer left where it is
// (KWin's screenshots leave the cursor out).
QColor Pixel(Sitzung& s, QPoint punkt)
{
    const int k = s.FensterSkala();
    const QImage bild = s.Bildschirm();
    const QPoint p = s.FensterGeometrie().topLeft() + punkt * k + QPoint(k / 2, k / 2);
    return bild.valid(p) ? QColor(bild.pixel(p)) : QColor();
}

// The window as the output shows it.
QImage Fenster(Sitzung& s)
{
    return s.Bildschirm().copy(s.FensterGeometrie());
}

// KWin sets a message box over the middle of its window, no wider than
// that: of the window's rows from a third to a half of its height, the
// share of pixels that changed.
double Verdeckt(const QImage& vorher, const QImage& jetzt)
{
    if (vorher.size() != jetzt.size())
        return 1;
    int anders = 0, alle = 0;
    for (int y = vorher.height() / 3; y < vorher.height() / 2; ++y)
        for (int x = 0; x < vorher.width(); ++x, ++alle)
            anders += vorher.pixel(x, y) != jetzt.pixel(x, y);
    return alle ? double(anders) / alle : 0;
}

// Pixels outside the window (and a margin for a frame) that are not the
// desktop's colour.
int Fremde(const QImage& bild, const QRect& fenster, QRgb desktop)
{
    const QRect rahmen = fenster.isNull() ? QRect() : fenster.adjusted(-40, -40, 40, 40);
    int fremd = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            fremd += !rahmen.contains(x, y) && bild.pixel(x, y) != desktop;
    return fremd;
}

// A free place of the desktop, in the window's pixels: left of the window,
// or right of it where it stands near the left edge.
QPoint FreierPlatz(Sitzung& s)
{
    const QRect fenster = s.FensterGeometrie();
    const int k = s.FensterSkala();
    if (fenster.left() > 120 * k)
        return QPoint(-60, 150);
    return QPoint(328 + 60, 150);
}

// Reads the HTML notation through the primary selection.
QString HTMLLesen(Sitzung& s)
{
    s.Klicken(HTMLFeld);
    s.Taste(QStringLiteral("End"));
    s.Taste(QStringLiteral("shift+Home"));
    return s.Auswahl();
}

void CodeTippen(Sitzung& s, const QString& code)
{
    s.Klicken(HTMLFeld);
    s.Taste(QStringLiteral("End"));
    s.Taste(QStringLiteral("shift+Home"));
    s.Tippen(code);
}

} // namespace

class E2eKwin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("kwin_wayland")).isEmpty())
            QSKIP("not installed: kwin_wayland");
    }

    void skalen_data()
    {
        QTest::addColumn<int>("skala");
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
    }

    // The harness itself: KWin runs, its screenshots show the background
    // the input driver paints, and the fake pointer and keys reach the
    // program's window.
    // Through XWayland too, where KWin shows the X window at its own size.
    void eingabeUndBild_data()
    {
        QTest::addColumn<int>("skala");
        QTest::addColumn<bool>("xwayland");
        QTest::newRow("1") << 1 << false;
        QTest::newRow("2") << 2 << false;
        QTest::newRow("1, XWayland") << 1 << true;
    }
    void eingabeUndBild()
    {
        QFETCH(int, skala);
        QFETCH(bool, xwayland);
        Sitzung s(Kompositorart::Kwin, skala, xwayland);
        QVERIFY2(s.Bereit(), qPrintable(QStringLiteral("KWin did not start: ") + s.KompositorProtokoll()));
        const QImage leer = s.Bildschirm();
        QCOMPARE(leer.size(), QSize(1024, 768) * skala);
        QCOMPARE(leer.pixel(3, 3), Hintergrund);
        QVERIFY2(s.Starten({QStringLiteral("QT_QPA_PLATFORM=") + (xwayland ? "xcb" : "wayland")}),
                 qPrintable(s.Programmausgabe()));
        QCOMPARE(s.FensterSkala(), skala);
        QCOMPARE(s.Plattform(), xwayland ? QStringLiteral("xcb") : QStringLiteral("wayland"));
        CodeTippen(s, QStringLiteral("#C81E64"));
        QTRY_COMPARE(Pixel(s, Vorschau), QColor(0xC8, 0x1E, 0x64));
        QCOMPARE(HTMLLesen(s), QStringLiteral("#C81E64"));
        QVERIFY(s.HintergrundFarbe(qRgb(0x12, 0x34, 0x56)));
        QTRY_COMPARE(s.Bildschirm().pixel(3, 3), qRgb(0x12, 0x34, 0x56));
    }

    // With the launcher's key: a click on the magnifier starts the picking,
    // the preview follows the pointer and what the desktop shows under it,
    // and the end takes the colour or keeps the old one.
    void picken_data()
    {
        QTest::addColumn<int>("skala");
        QTest::addColumn<QString>("ende");
        QTest::addColumn<bool>("genommen");
        for (int skala : {1, 2}) {
            QTest::addRow("%d, left click", skala) << skala << QStringLiteral("links") << true;
            QTest::addRow("%d, Escape", skala) << skala << QStringLiteral("Escape") << false;
            QTest::addRow("%d, right click", skala) << skala << QStringLiteral("rechts") << false;
        }
    }
    void picken()
    {
        QFETCH(int, skala);
        QFETCH(QString, ende);
        QFETCH(bool, genommen);
        Sitzung s(Kompositorart::Kwin, skala, false);
        QVERIFY2(s.Bereit(), qPrintable(QStringLiteral("KWin did not start: ") + s.KompositorProtokoll()));
        QVERIFY2(s.Starten({QStringLiteral("QT_QPA_PLATFORM=wayland")}), qPrintable(s.Programmausgabe()));
        CodeTippen(s, QStringLiteral("#C81E64"));
        QTRY_COMPARE(Pixel(s, Vorschau), QColor(0xC8, 0x1E, 0x64));

        s.Klicken(Lupenmitte);
        const QPoint frei = FreierPlatz(s);
        s.Bewegen(frei + QPoint(-10, -10));
        s.Bewegen(frei);
        QTRY_COMPARE_WITH_TIMEOUT(Pixel(s, Vorschau), QColor(Hintergrund), 10000);
        // The pixels are read live: the desktop changes under the pointer.
        QVERIFY(s.HintergrundFarbe(qRgb(0x12, 0x34, 0x56)));
        QTRY_COMPARE_WITH_TIMEOUT(Pixel(s, Vorschau), QColor(0x12, 0x34, 0x56), 10000);
        // The magnifier shows the pointer's neighbourhood, all desktop there;
        // it draws anew when the pointer has moved, as on X11.
        s.Bewegen(frei + QPoint(1, 0));
        QTRY_COMPARE_WITH_TIMEOUT(Pixel(s, QPoint(174, 11)), QColor(0x12, 0x34, 0x56), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(Pixel(s, QPoint(218, 50)), QColor(0x12, 0x34, 0x56), 10000);
        // Over the window itself: the red slider's swatch, as the screen
        // shows it (the preview's own edge lies a pixel apart by where the
        // compositor places the window).
        const QPoint stelle(20, 80);
        const QColor dort = Pixel(s, stelle);
        QVERIFY2(dort != QColor(0x12, 0x34, 0x56), qPrintable(dort.name()));
        s.Bewegen(stelle);
        QTRY_COMPARE_WITH_TIMEOUT(Pixel(s, Vorschau), dort, 10000);
        s.Bewegen(frei);
        QTRY_COMPARE_WITH_TIMEOUT(Pixel(s, Vorschau), QColor(0x12, 0x34, 0x56), 10000);

        if (ende == QLatin1String("links"))
            s.Klicken(frei, 1);
        else if (ende == QLatin1String("rechts"))
            s.Klicken(frei, 3);
        else
            s.Taste(ende);
        const QColor danach = genommen ? QColor(0x12, 0x34, 0x56) : QColor(0xC8, 0x1E, 0x64);
        QTRY_COMPARE_WITH_TIMEOUT(Pixel(s, Vorschau), danach, 10000);
        // The picking is over: the preview no longer follows.
        QVERIFY(s.HintergrundFarbe(qRgb(0xAB, 0xCD, 0xEF)));
        s.Bewegen(frei + QPoint(5, 5));
        QTRY_COMPARE(s.Bildschirm().pixel(3, 3), qRgb(0xAB, 0xCD, 0xEF));
        s.Abwarten();
        QCOMPARE(Pixel(s, Vorschau), danach);
        // Nothing of the picking is left on the desktop.
        QCOMPARE(Fremde(s.Bildschirm(), s.FensterGeometrie(), qRgb(0xAB, 0xCD, 0xEF)), 0);
        QCOMPARE(HTMLLesen(s), danach.name().toUpper());
    }

    // The program ended during a picking leaves nothing on the desktop, and
    // the pointer reaches other windows again: the next program's.
    void endeWaehrendDesPickens_data() { skalen_data(); }
    void endeWaehrendDesPickens()
    {
        QFETCH(int, skala);
        Sitzung s(Kompositorart::Kwin, skala, false);
        QVERIFY2(s.Bereit(), qPrintable(QStringLiteral("KWin did not start: ") + s.KompositorProtokoll()));
        QVERIFY2(s.Starten({QStringLiteral("QT_QPA_PLATFORM=wayland")}), qPrintable(s.Programmausgabe()));
        s.Klicken(Lupenmitte);
        const QPoint frei = FreierPlatz(s);
        s.Bewegen(frei);
        QTRY_COMPARE_WITH_TIMEOUT(Pixel(s, Vorschau), QColor(Hintergrund), 10000);
        s.Beenden();
        QTRY_COMPARE_WITH_TIMEOUT(Fremde(s.Bildschirm(), QRect(), Hintergrund), 0, 10000);
        QVERIFY2(s.Starten({QStringLiteral("QT_QPA_PLATFORM=wayland")}), qPrintable(s.Programmausgabe()));
        CodeTippen(s, QStringLiteral("#C81E64"));
        QTRY_COMPARE(Pixel(s, Vorschau), QColor(0xC8, 0x1E, 0x64));
    }

    // Without the launcher's key KWin refuses the screenshots: the picking
    // goes to the portal, and with none on the session bus the program
    // says so and keeps its colour.
    void ohneSchluesselKommtMeldung_data() { skalen_data(); }
    void ohneSchluesselKommtMeldung()
    {
        QFETCH(int, skala);
        Sitzung s(Kompositorart::Kwin, skala, false, false);
        QVERIFY2(s.Bereit(), qPrintable(QStringLiteral("KWin did not start: ") + s.KompositorProtokoll()));
        QVERIFY2(s.Starten({QStringLiteral("QT_QPA_PLATFORM=wayland")}), qPrintable(s.Programmausgabe()));
        CodeTippen(s, QStringLiteral("#C81E64"));
        QTRY_COMPARE(Pixel(s, Vorschau), QColor(0xC8, 0x1E, 0x64));
        s.Abwarten();
        const QImage vorher = Fenster(s);
        s.Klicken(Lupenmitte);
        QTRY_VERIFY2_WITH_TIMEOUT(Verdeckt(vorher, Fenster(s)) > 0.3, "no message box over the window", 10000);
        s.Taste(QStringLiteral("Return"));
        QTRY_VERIFY2_WITH_TIMEOUT(Verdeckt(vorher, Fenster(s)) == 0, "the message box did not close", 10000);
        QVERIFY(s.ProgrammLaeuft());
        QCOMPARE(Pixel(s, Vorschau), QColor(0xC8, 0x1E, 0x64));
    }
};

QTEST_GUILESS_MAIN(E2eKwin)
#include "e2e_kwin.moc"
