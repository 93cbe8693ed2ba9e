// SPDX-License-Identifier: GPL-3.0-or-later
// Which window system the program asks Qt for: a Wayland session without
// server-side frames at scale 1 goes through XWayland where there is one; a
// scaled output, a compositor that draws frames or no XWayland give native
// Wayland; anything the user chose and an X11 session keep Qt's own choice.
#include "desktop/plattformwahl.h"

#include <QTest>

class TestPlattformwahl : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wahl_data()
    {
        QTest::addColumn<bool>("gewaehlt");
        QTest::addColumn<bool>("wayland");
        QTest::addColumn<bool>("x11");
        QTest::addColumn<bool>("rahmen");
        QTest::addColumn<int>("skalierung");
        QTest::addColumn<QByteArray>("plattform");
        QTest::newRow("X11 session") << false << false << true << false << 1 << QByteArray();
        QTest::newRow("nothing answers") << false << false << false << false << 1 << QByteArray();
        QTest::newRow("weston or GNOME with XWayland") << false << true << true << false << 1 << QByteArray("xcb");
        QTest::newRow("Wayland without XWayland") << false << true << false << false << 1 << QByteArray("wayland");
        QTest::newRow("KDE or sway: server-side frames")
            << false << true << true << true << 1 << QByteArray("wayland");
        QTest::newRow("weston or GNOME at 200 %") << false << true << true << false << 2 << QByteArray("wayland");
        QTest::newRow("KDE or sway at 200 %") << false << true << true << true << 2 << QByteArray("wayland");
        QTest::newRow("the user's choice at 200 %") << true << true << true << false << 2 << QByteArray();
        QTest::newRow("X11 session, scale unknown") << false << false << true << false << 2 << QByteArray();
        QTest::newRow("the user's choice") << true << true << true << false << 1 << QByteArray();
        QTest::newRow("the user's choice, no XWayland") << true << true << false << false << 1 << QByteArray();
    }

    void wahl()
    {
        QFETCH(bool, gewaehlt);
        QFETCH(bool, wayland);
        QFETCH(bool, x11);
        QFETCH(bool, rahmen);
        QFETCH(int, skalierung);
        QFETCH(QByteArray, plattform);
        Sitzungsart art;
        art.plattformGewaehlt = gewaehlt;
        art.wayland = wayland;
        art.x11 = x11;
        art.serverseitigeRahmen = rahmen;
        art.skalierung = skalierung;
        QCOMPARE(PlattformFuer(art), plattform);
    }
};

QTEST_GUILESS_MAIN(TestPlattformwahl)
#include "test_plattformwahl.moc"
