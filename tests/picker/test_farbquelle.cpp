// SPDX-License-Identifier: GPL-3.0-or-later
// Which source picks in which session, and the gesture the magnifier
// describes there. The Wayland row needs a compositor that answers: with
// none, its module gives way to the portal.
#include "desktop/sitzung.h"
#include "picker/bildschirm.h"
#include "picker/farbquelle.h"

#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(Desktopsitzung)

namespace {

Desktopsitzung SitzungAus(Fenstersystem fenster, bool erreichbar, bool kopierbar, bool ueberlagerung)
{
    Desktopsitzung s;
    s.fenster = fenster;
    s.waylandErreichbar = erreichbar;
    s.ausgabenKopierbar = kopierbar;
    s.ueberlagerung = ueberlagerung;
    return s;
}

} // namespace

class TestFarbquelle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // No compositor: the Wayland module cannot connect.
        qunsetenv("WAYLAND_DISPLAY");
    }

    void wahl_data()
    {
        QTest::addColumn<Desktopsitzung>("sitzung");
        QTest::addColumn<int>("geste");
        QTest::addColumn<QString>("quelle");
        using F = Fenstersystem;
        QTest::newRow("X11") << SitzungAus(F::X11, false, false, false) << int(Geste::Ziehen) << "x11";
        QTest::newRow("offscreen") << SitzungAus(F::Anderes, false, false, false) << int(Geste::Ziehen) << "x11";
        // Under XWayland the X screen shows only X clients: never read.
        QTest::newRow("XWayland ohne Compositor")
            << SitzungAus(F::XWayland, false, false, false) << int(Geste::Desktop) << "portal";
        QTest::newRow("XWayland, kopierbar")
            << SitzungAus(F::XWayland, true, true, true) << int(Geste::ZeigenUndKlicken) << "portal";
        QTest::newRow("Wayland ohne Ueberlagerung")
            << SitzungAus(F::Wayland, true, true, false) << int(Geste::Desktop) << "portal";
        QTest::newRow("Wayland ohne Kopie")
            << SitzungAus(F::Wayland, true, false, true) << int(Geste::Desktop) << "portal";
        QTest::newRow("Wayland, kopierbar")
            << SitzungAus(F::Wayland, true, true, true) << int(Geste::ZeigenUndKlicken) << "portal";
    }

    void wahl()
    {
        QFETCH(Desktopsitzung, sitzung);
        QFETCH(int, geste);
        QFETCH(QString, quelle);
        Bildschirmzugang plattform;
        QCOMPARE(int(GesteHier(sitzung, plattform)), geste);
        QObject besitzer;
        Farbquelle* q = FarbquelleWaehlen(sitzung, plattform, &besitzer);
        QVERIFY(q);
        QCOMPARE(q->parent(), &besitzer);
        QCOMPARE(q->Name(), quelle);
        QCOMPARE(q->Live(), quelle == QLatin1String("x11"));
    }

    void testbildschirmGehtVor()
    {
        // A test's screen serves in any session, with the window's gesture.
        struct Fest : Bildschirm {
            QPoint Zeiger() override { return {}; }
            QRect MonitorUm(QPoint) override { return {0, 0, 10, 10}; }
            QImage Bereich(const QRect&) override { return {}; }
        };
        Bildschirmzugang eigener(std::make_unique<Fest>());
        const Desktopsitzung s = SitzungAus(Fenstersystem::Wayland, true, true, true);
        QCOMPARE(int(GesteHier(s, eigener)), int(Geste::Ziehen));
        QObject besitzer;
        QCOMPARE(FarbquelleWaehlen(s, eigener, &besitzer)->Name(), QStringLiteral("x11"));
        QCOMPARE(int(GesteHier(s, Bildschirmzugang())), int(Geste::ZeigenUndKlicken));
    }
};

QTEST_MAIN(TestFarbquelle)
#include "test_farbquelle.moc"
