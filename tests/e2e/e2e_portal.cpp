// SPDX-License-Identifier: GPL-3.0-or-later
// Picking where the screen cannot be read (a Wayland session): a left press
// on the magnifier asks the desktop portal, here a stand-in on a private
// session bus. A picked colour is set like a release; a cancelled pick or a
// portal that never answers change nothing and block nothing; a failed pick
// or no portal at all is reported.
#include "privatbus.h"
#include "sitzung.h"

#include <QFile>
#include <QtTest>

namespace {

const QPoint Lupenmitte(172 + 24, 9 + 22);
const QPoint RotPfeil(38 + 155 - 6, 71 + 9);

} // namespace

class E2ePortal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(s.Bereit(), "Xvfb did not start");
        QVERIFY(bus.Laeuft());
        adresse = bus.Adresse();

        QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
        u.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), adresse);
        portal.setProcessEnvironment(u);
        portal.start(QStringLiteral(PORTAL_ATTRAPPE),
                     {QStringLiteral("farbe:0.0706,0.2039,0.3373"), QStringLiteral("abbruch"),
                      QStringLiteral("stumm"), QStringLiteral("farbe:1,0.5,0"), QStringLiteral("fehler"),
                      QStringLiteral("leer")});
        QVERIFY(portal.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(portal.canReadLine(), 5000);
        QCOMPARE(portal.readLine().trimmed(), QByteArray("bereit"));

        // An X client in a Wayland session: XWayland as the program sees it.
        QVERIFY2(s.Starten({QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + adresse,
                            QStringLiteral("WAYLAND_DISPLAY=wayland-attrappe"),
                            QStringLiteral("XDG_SESSION_TYPE=wayland")}),
                 "the program's window did not appear");
    }

    void cleanupTestCase()
    {
        portal.terminate();
        portal.waitForFinished(3000);
    }

    void farbeVomPortal()
    {
        s.Klicken(Lupenmitte);
        QTRY_VERIFY_WITH_TIMEOUT(portal.canReadLine(), 5000);
        const QString aufruf = QString::fromLatin1(portal.readLine().trimmed());
        QVERIFY2(aufruf.startsWith(QStringLiteral("PickColor fenster=x11:")), qPrintable(aufruf));
        QVERIFY2(aufruf.contains(QStringLiteral(" marke=tintaro")), qPrintable(aufruf));
        QTRY_COMPARE_WITH_TIMEOUT(HTMLFeld(), QStringLiteral("#123456"), 5000);
        QCOMPARE(s.FensterPixel(QPoint(80, 30)), QColor(0x12, 0x34, 0x56));
    }

    void abbruchAendertNichts()
    {
        s.Klicken(Lupenmitte);
        QTRY_VERIFY_WITH_TIMEOUT(portal.canReadLine(), 5000);
        QVERIFY(portal.readLine().contains("antwort=abbruch"));
        s.Abwarten(300);
        QVERIFY(!s.MeldungSichtbar());
        QCOMPARE(HTMLFeld(), QStringLiteral("#123456"));
    }

    void rechteTasteFragtNicht()
    {
        s.Klicken(Lupenmitte, 3);
        s.Abwarten(300);
        QVERIFY(!portal.canReadLine());
    }

    void stummesPortalBlockiertNichts()
    {
        s.Klicken(Lupenmitte);
        QTRY_VERIFY_WITH_TIMEOUT(portal.canReadLine(), 5000);
        QVERIFY(portal.readLine().contains("antwort=stumm"));
        // Still waiting for the portal, the window goes on working...
        s.Klicken(RotPfeil);
        QCOMPARE(HTMLFeld(), QStringLiteral("#133456"));
        // ...and a new press asks again.
        s.Klicken(Lupenmitte);
        QTRY_VERIFY_WITH_TIMEOUT(portal.canReadLine(), 5000);
        QVERIFY(portal.readLine().contains("antwort=farbe:1,0.5,0"));
        QTRY_COMPARE_WITH_TIMEOUT(HTMLFeld(), QStringLiteral("#FF8000"), 5000);
    }

    // A failed pick says so; the colour stays and the window goes on.
    void fehlerWirdGemeldet_data()
    {
        QTest::addColumn<QString>("antwort");
        QTest::newRow("portal reports a failure") << QStringLiteral("fehler");
        QTest::newRow("answer without a colour") << QStringLiteral("leer");
    }

    void fehlerWirdGemeldet()
    {
        QFETCH(QString, antwort);
        s.Fokussieren();
        s.Klicken(Lupenmitte);
        QTRY_VERIFY_WITH_TIMEOUT(portal.canReadLine(), 5000);
        QVERIFY(portal.readLine().contains("antwort=" + antwort.toLatin1()));
        QVERIFY2(s.MeldungSchliessen(), "no error box, or it did not close");
        QCOMPARE(HTMLFeld(), QStringLiteral("#FF8000"));
        QVERIFY(s.ProgrammLaeuft());
    }

    void ohnePortalKommtMeldung()
    {
        portal.terminate();
        QVERIFY(portal.waitForFinished(3000));
        s.Fokussieren();
        s.Klicken(Lupenmitte);
        QVERIFY2(s.MeldungSchliessen(), "no error box, or it did not close");
        QCOMPARE(HTMLFeld(), QStringLiteral("#FF8000"));
        s.Klicken(RotPfeil);
        QCOMPARE(HTMLFeld(), QStringLiteral("#FF8000")); // red is at its end
        s.Klicken(QPoint(38 + 6, 71 + 9));
        QCOMPARE(HTMLFeld(), QStringLiteral("#FE8000"));
        QVERIFY(s.ProgrammLaeuft());
    }

private:
    QString HTMLFeld()
    {
        s.Klicken(QPoint(100, 215));
        s.Taste(QStringLiteral("Home"));
        s.Taste(QStringLiteral("shift+End"));
        return s.Auswahl();
    }

    Sitzung s;
    PrivaterBus bus{s.Ordner()};
    QProcess portal;
    QString adresse;
};

QTEST_GUILESS_MAIN(E2ePortal)
#include "e2e_portal.moc"
