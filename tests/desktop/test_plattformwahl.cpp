// SPDX-License-Identifier: GPL-3.0-or-later
// Which window system the program asks Qt for: a Wayland session without
// server-side frames goes through XWayland where there is one; anything the
// user chose, an X11 session and a compositor that draws frames keep Qt's
// own choice or native Wayland.
#include "desktop/plattformwahl.h"

#include <QtTest>

class TestPlattformwahl : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wahl_data()
    {
        QTest::addColumn<bool>("gewaehlt");
        QTest::addColumn<bool>("wayland");
        QTest::addColumn<bool>("x11");
        QTest::addColumn<bool>("rahmen");
        QTest::addColumn<QByteArray>("plattform");
        QTest::newRow("X11 session") << false << false << true << false << QByteArray();
        QTest::newRow("nothing answers") << false << false << false << false << QByteArray();
        QTest::newRow("weston or GNOME with XWayland") << false << true << true << false << QByteArray("xcb");
        QTest::newRow("Wayland without XWayland") << false << true << false << false << QByteArray("wayland");
        QTest::newRow("KDE or sway: server-side frames") << false << true << true << true << QByteArray("wayland");
        QTest::newRow("the user's choice") << true << true << true << false << QByteArray();
        QTest::newRow("the user's choice, no XWayland") << true << true << false << false << QByteArray();
    }

    void wahl()
    {
        QFETCH(bool, gewaehlt);
        QFETCH(bool, wayland);
        QFETCH(bool, x11);
        QFETCH(bool, rahmen);
        QFETCH(QByteArray, plattform);
        Sitzungsart art;
        art.plattformGewaehlt = gewaehlt;
        art.wayland = wayland;
        art.x11 = x11;
        art.serverseitigeRahmen = rahmen;
        QCOMPARE(PlattformFuer(art), plattform);
    }
};

QTEST_GUILESS_MAIN(TestPlattformwahl)
#include "test_plattformwahl.moc"
