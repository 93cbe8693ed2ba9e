// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window first appears: the framed window centred on the virtual
// desktop, with a window manager that draws a frame, without one, and on
// two monitors at scale 2.
#include "sitzung.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// The members stand in the order in which _NET_FRAME_EXTENTS lists its numbers: left, right, top,
// bottom. RahmenVon fills them by position, so reordering them would swap the sides.
struct Ausmasse {
    int links = 0, rechts = 0, oben = 0, unten = 0;
};

// _NET_FRAME_EXTENTS of the program's window as the window manager set it.
Ausmasse RahmenVon(Sitzung& s)
{
    const QString aus = s.Befehl(QStringLiteral("xprop"),
                                 {QStringLiteral("-id"), s.Fenster(), QStringLiteral("_NET_FRAME_EXTENTS")});
    const auto t = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(aus);
    // Without four numbers in xprop's answer all sides stay 0, which the caller's check on the top
    // side turns into a failure.
    if (!t.hasMatch())
        return {};
    return {t.captured(1).toInt(), t.captured(2).toInt(), t.captured(3).toInt(), t.captured(4).toInt()};
}

} // namespace

class E2eZentrierenMitRahmen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(s.Bereit(), "Xvfb did not start");
        // The window manager has to run before the program, since the test is about the place
        // where the framed window first appears.
        QVERIFY2(s.Fensterverwalter(), "openbox did not start");
        QVERIFY2(s.Starten(), "the program's window did not appear");
    }

    void gerahmtesFensterMittig()
    {
        const Ausmasse r = RahmenVon(s);
        QVERIFY2(r.oben > 0, "the window manager drew no title bar");
        const QRect client = s.FensterGeometrie();
        QCOMPARE(client.size(), QSize(328, 296));
        // Grows the client rectangle outwards by the frame. With sides 1, 1, 20 and 5 the 328x296
        // client becomes 330x321, expected at (475, 351) after integer division.
        const QRect rahmen = client.adjusted(-r.links, -r.oben, r.rechts, r.unten);
        QCOMPARE(rahmen.topLeft(), QPoint((1280 - rahmen.width()) / 2, (1024 - rahmen.height()) / 2));
    }

private:
    Sitzung s;
};

class E2eZentrierenOhneVerwalter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(s.Bereit(), "Xvfb did not start");
        QVERIFY2(s.Starten(), "the program's window did not appear");
    }

    void clientMittig()
    {
        const QRect client = s.FensterGeometrie();
        // With no frame the client area itself is centred, at (476, 364).
        QCOMPARE(client, QRect((1280 - 328) / 2, (1024 - 296) / 2, 328, 296));
    }

private:
    Sitzung s;
};

// One 1600x600 screen split into two monitors of 800x600, at scale 2: the
// window is 656x592 device pixels, centred on the 1600x600 desktop.
class E2eZentrierenSkaliert : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(s.Bereit(), "Xvfb did not start");
        int rc = 0;
        // Both monitors must be set up before the program starts, as it places its window at
        // start. Each is given as pixels/millimetres for width and height, then its offset; the
        // second begins at x = 800.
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
        QVERIFY2(s.Starten({QStringLiteral("QT_SCALE_FACTOR=2")}), "the program's window did not appear");
    }

    void ueberBeideMonitore()
    {
        // Gives (472, 4): the window spans x from 472 to 1128 and so lies across the monitors'
        // border at 800.
        QCOMPARE(s.FensterGeometrie(), QRect((1600 - 656) / 2, (600 - 592) / 2, 656, 592));
    }

private:
    Sitzung s{{QStringLiteral("-screen 0 1600x600x24")}};
};

// Three test classes need a main of their own. Each block destroys its test object, and the
// session in it, before the next begins. The results are ORed, so a failure in one class keeps the
// exit code nonzero while the others still run.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int fehler = 0;
    {
        E2eZentrierenMitRahmen t;
        fehler |= QTest::qExec(&t, argc, argv);
    }
    {
        E2eZentrierenOhneVerwalter t;
        fehler |= QTest::qExec(&t, argc, argv);
    }
    {
        E2eZentrierenSkaliert t;
        fehler |= QTest::qExec(&t, argc, argv);
    }
    return fehler;
}
#include "e2e_zentrieren.moc"
