// SPDX-License-Identifier: GPL-3.0-or-later
// Screen picking with real input on a real X server: press on the
// magnifier, drag out of the window, release over the desktop or another
// program's window; the colour lands in the sliders and notations.
#include "sitzung.h"

#include <QFile>
#include <QTest>

namespace {

const QPoint Lupenmitte(172 + 24, 9 + 22);
const QPoint AnzeigeHell(209, 152);
const QPoint Vorschau(80, 30);

// Reads the HTML notation through the primary selection.
QString HTMLFeld(Sitzung& s, int faktor = 1)
{
    s.Klicken(QPoint(100, 215) * faktor);
    s.Taste(QStringLiteral("Home"));
    s.Taste(QStringLiteral("shift+End"));
    return s.Auswahl();
}

void Absolut(Sitzung& s, int x, int y)
{
    s.Xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y)});
    s.Abwarten();
}

// Presses on the magnifier and drags out of the window in a few steps, over
// the bare desktop of #123456. The magnifier refreshes on its own clock: on
// a fast machine all the moves fall between two refreshes, so this waits
// until its live image shows the desktop, which it keeps after the release.
bool AufDenDesktopZiehen(Sitzung& s)
{
    s.Druecken(Lupenmitte);
    for (int i = 0; i < 5; ++i)
        Absolut(s, 300 - 40 * i, 200 - 20 * i);
    return QTest::qWaitFor([&s] { return s.FensterPixel(QPoint(174, 11)) == QColor(0x12, 0x34, 0x56); });
}

} // namespace

class E2eAufnahme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY2(s.Bereit(), "Xvfb did not start"); }

    // Each case starts with a freshly started program on a desktop of #123456.
    void init()
    {
        s.Beenden();
        s.Befehl(QStringLiteral("xsetroot"), {QStringLiteral("-solid"), QStringLiteral("#123456")});
        QVERIFY2(s.Starten(), "the program's window did not appear");
    }

    void ziehenAufDenDesktop()
    {
        const QColor vorher = s.FensterPixel(AnzeigeHell);
        QVERIFY2(AufDenDesktopZiehen(s), "the magnifier did not show the desktop while picking");
        // During the picking only the preview follows.
        QTRY_COMPARE(s.FensterPixel(Vorschau), QColor(0x12, 0x34, 0x56));
        QCOMPARE(s.FensterPixel(AnzeigeHell), vorher);
        s.Loslassen();
        QCOMPARE(HTMLFeld(s), QStringLiteral("#123456"));
        QTRY_COMPARE(s.FensterPixel(AnzeigeHell), QColor(0x12, 0x34, 0x56));
        // The magnifier keeps its last image: the desktop around the pointer.
        QTRY_COMPARE(s.FensterPixel(QPoint(174, 11)), QColor(0x12, 0x34, 0x56));
        QCOMPARE(s.FensterPixel(QPoint(218, 50)), QColor(0x12, 0x34, 0x56));
    }

    void rechteTasteTutNichts()
    {
        // #123456 picked with the left button, then the desktop changes.
        QVERIFY2(AufDenDesktopZiehen(s), "the magnifier did not show the desktop while picking");
        s.Loslassen();
        QTRY_COMPARE(s.FensterPixel(QPoint(174, 11)), QColor(0x12, 0x34, 0x56));
        s.Befehl(QStringLiteral("xsetroot"), {QStringLiteral("-solid"), QStringLiteral("#ABCDEF")});
        for (int taste : {3, 2}) {
            s.Druecken(Lupenmitte, taste);
            Absolut(s, 100, 100);
            Absolut(s, 120, 110);
            s.Loslassen(taste);
        }
        QCOMPARE(HTMLFeld(s), QStringLiteral("#123456"));
        QCOMPARE(s.FensterPixel(Vorschau), QColor(0x12, 0x34, 0x56));
        // Not even the magnifier woke up.
        QCOMPARE(s.FensterPixel(QPoint(174, 11)), QColor(0x12, 0x34, 0x56));
    }

    void doppelklickUndFremdesFenster()
    {
        // Another program's window of a known colour, at 40,40.
        QProcess bild;
        bild.setProcessEnvironment([this] {
            QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
            u.insert(QStringLiteral("DISPLAY"), s.Anzeige());
            return u;
        }());
        bild.start(QStringLiteral("display"),
                   {QStringLiteral("-geometry"), QStringLiteral("+40+40"), QStringLiteral("-size"),
                    QStringLiteral("120x120"), QStringLiteral("xc:#3C7A1E")});
        QVERIFY(bild.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(s.BildschirmPixel(QPoint(100, 100)), QColor(0x3C, 0x7A, 0x1E), 10000);
        s.Fokussieren();

        // Click, then the second press of the double click starts a picking.
        s.Bewegen(Lupenmitte);
        s.Xdotool({QStringLiteral("click"), QStringLiteral("1")});
        s.Xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
        s.Abwarten();
        Absolut(s, 300, 300);
        Absolut(s, 100, 100);
        s.Loslassen();
        QCOMPARE(HTMLFeld(s), QStringLiteral("#3C7A1E"));

        bild.terminate();
        bild.waitForFinished(3000);
    }

private:
    Sitzung s;
};

// Two monitors side by side and a scale factor of 2: every device pixel on
// the second monitor must be reachable, not only those at even positions.
class E2eAufnahmeSkaliert : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(s.Bereit(), "Xvfb did not start");
        // One X screen of 1600x600, shown as two RandR monitors side by side.
        int rc = 0;
        s.Befehl(QStringLiteral("xrandr"),
                 {QStringLiteral("--setmonitor"), QStringLiteral("LINKS"), QStringLiteral("800/203x600/152+0+0"),
                  QStringLiteral("screen")},
                 &rc);
        QCOMPARE(rc, 0);
        s.Befehl(QStringLiteral("xrandr"),
                 {QStringLiteral("--setmonitor"), QStringLiteral("RECHTS"),
                  QStringLiteral("800/203x600/152+800+0"), QStringLiteral("none")},
                 &rc);
        QCOMPARE(rc, 0);
        // A 2x2 tile with one foreground pixel at (1, 1): on the root, the
        // pixels at odd x and odd y are #ABCDEF, all others #102030.
        QFile kachel(s.Ordner() + QStringLiteral("/kachel.xbm"));
        QVERIFY(kachel.open(QIODevice::WriteOnly));
        kachel.write("#define k_width 2\n#define k_height 2\nstatic char k_bits[] = {\n   0x00, 0x02};\n");
        kachel.close();
        s.Befehl(QStringLiteral("xsetroot"),
                 {QStringLiteral("-bitmap"), kachel.fileName(), QStringLiteral("-fg"), QStringLiteral("#ABCDEF"),
                  QStringLiteral("-bg"), QStringLiteral("#102030")});
        QCOMPARE(s.BildschirmPixel(QPoint(1551, 301)), QColor(0xAB, 0xCD, 0xEF));
        QCOMPARE(s.BildschirmPixel(QPoint(1550, 300)), QColor(0x10, 0x20, 0x30));
        QVERIFY2(s.Starten({QStringLiteral("QT_SCALE_FACTOR=2")}), "the program's window did not appear");
        QCOMPARE(s.FensterGeometrie().size(), QSize(656, 592));
    }

    void einzelnesGeraetepixel_data()
    {
        QTest::addColumn<QPoint>("punkt");
        QTest::addColumn<QString>("html");
        // Right of the program's window, which stands over both monitors.
        QTest::newRow("zweiter monitor, ungerade") << QPoint(1551, 301) << QStringLiteral("#ABCDEF");
        QTest::newRow("zweiter monitor, gerade") << QPoint(1550, 300) << QStringLiteral("#102030");
        QTest::newRow("erster monitor, ungerade") << QPoint(41, 21) << QStringLiteral("#ABCDEF");
        QTest::newRow("erster monitor, gerade y") << QPoint(41, 20) << QStringLiteral("#102030");
        QTest::newRow("letzte ecke") << QPoint(1599, 599) << QStringLiteral("#ABCDEF");
    }

    void einzelnesGeraetepixel()
    {
        QFETCH(QPoint, punkt);
        QFETCH(QString, html);
        s.Druecken(Lupenmitte * 2);
        Absolut(s, punkt.x() - 7, punkt.y() - 3);
        Absolut(s, punkt.x(), punkt.y());
        s.Loslassen();
        QCOMPARE(HTMLFeld(s, 2), html);
    }

private:
    Sitzung s{{QStringLiteral("-screen 0 1600x600x24")}};
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int fehler = 0;
    {
        E2eAufnahme t;
        fehler |= QTest::qExec(&t, argc, argv);
    }
    {
        E2eAufnahmeSkaliert t;
        fehler |= QTest::qExec(&t, argc, argv);
    }
    return fehler;
}
#include "e2e_aufnahme.moc"
