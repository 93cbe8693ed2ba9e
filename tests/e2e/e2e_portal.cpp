// SPDX-License-Identifier: GPL-3.0-or-later
// Picking where the screen cannot be read (a Wayland session): a left press
// on the magnifier asks the desktop portal, here a stand-in on a private
// session bus. A picked colour is set like a release; a cancelled pick or a
// portal that never answers change nothing and block nothing; a failed pick
// or no portal at all is reported.
#include "privatbus.h"
#include "sitzung.h"

#include <QFile>
#include <QTest>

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
    }

    // Each case starts with a freshly started program, black, and a portal
    // that gives the case's own answers.
    void init()
    {
        s.Beenden();
        // An X client in a Wayland session: XWayland as the program sees it.
        QVERIFY2(s.Starten({bus.Umgebung(), QStringLiteral("WAYLAND_DISPLAY=wayland-attrappe"),
                            QStringLiteral("XDG_SESSION_TYPE=wayland")}),
                 "the program's window did not appear");
    }

    void cleanup()
    {
        portal.terminate();
        portal.waitForFinished(3000);
    }

    void farbeVomPortal()
    {
        PortalStarten({QStringLiteral("farbe:0.0706,0.2039,0.3373")});
        s.Klicken(Lupenmitte);
        const QString aufruf = Aufruf();
        QVERIFY2(aufruf.startsWith(QStringLiteral("PickColor fenster=x11:")), qPrintable(aufruf));
        QVERIFY2(aufruf.contains(QStringLiteral(" marke=tintaro")), qPrintable(aufruf));
        QTRY_COMPARE_WITH_TIMEOUT(HTMLFeld(), QStringLiteral("#123456"), 5000);
        QTRY_COMPARE(s.FensterPixel(QPoint(80, 30)), QColor(0x12, 0x34, 0x56));
    }

    void abbruchAendertNichts()
    {
        PortalStarten({QStringLiteral("farbe:0.0706,0.2039,0.3373"), QStringLiteral("abbruch")});
        s.Klicken(Lupenmitte);
        Aufruf();
        QTRY_COMPARE_WITH_TIMEOUT(HTMLFeld(), QStringLiteral("#123456"), 5000);
        s.Klicken(Lupenmitte);
        QVERIFY(Aufruf().contains(QStringLiteral("antwort=abbruch")));
        AntwortAbwarten();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!s.MeldungSichtbar());
        QCOMPARE(HTMLFeld(), QStringLiteral("#123456"));
    }

    void rechteTasteFragtNicht()
    {
        // A cancelled pick first, which names the program on the bus.
        PortalStarten({QStringLiteral("abbruch")});
        s.Klicken(Lupenmitte);
        const QString anrufer = Aufruf().section(QStringLiteral(" anrufer="), 1);
        AntwortAbwarten();
        if (QTest::currentTestFailed())
            return;
        s.Klicken(Lupenmitte, 3);
        QCOMPARE(AnrufeBisher(anrufer), 1u);
        QVERIFY(!portal.canReadLine());
    }

    void stummesPortalBlockiertNichts()
    {
        PortalStarten({QStringLiteral("farbe:0.0706,0.2039,0.3373"), QStringLiteral("stumm"),
                       QStringLiteral("farbe:1,0.5,0")});
        s.Klicken(Lupenmitte);
        Aufruf();
        QTRY_COMPARE_WITH_TIMEOUT(HTMLFeld(), QStringLiteral("#123456"), 5000);
        s.Klicken(Lupenmitte);
        QVERIFY(Aufruf().contains(QStringLiteral("antwort=stumm")));
        // Still waiting for the portal, the window goes on working...
        s.Klicken(RotPfeil);
        QCOMPARE(HTMLFeld(), QStringLiteral("#133456"));
        // ...and a new press asks again.
        s.Klicken(Lupenmitte);
        QVERIFY(Aufruf().contains(QStringLiteral("antwort=farbe:1,0.5,0")));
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
        PortalStarten({QStringLiteral("farbe:1,0.5,0"), antwort});
        s.Klicken(Lupenmitte);
        Aufruf();
        QTRY_COMPARE_WITH_TIMEOUT(HTMLFeld(), QStringLiteral("#FF8000"), 5000);
        s.Fokussieren();
        s.Klicken(Lupenmitte);
        QVERIFY(Aufruf().contains("antwort=" + antwort));
        QVERIFY2(s.MeldungSchliessen(), "no error box, or it did not close");
        QCOMPARE(HTMLFeld(), QStringLiteral("#FF8000"));
        QVERIFY(s.ProgrammLaeuft());
    }

    void ohnePortalKommtMeldung()
    {
        PortalStarten({QStringLiteral("farbe:1,0.5,0")});
        s.Klicken(Lupenmitte);
        Aufruf();
        QTRY_COMPARE_WITH_TIMEOUT(HTMLFeld(), QStringLiteral("#FF8000"), 5000);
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
    void PortalStarten(const QStringList& antworten)
    {
        QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
        u.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.Adresse());
        portal.setProcessEnvironment(u);
        portal.start(QStringLiteral(PORTAL_ATTRAPPE), antworten);
        QVERIFY(portal.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(portal.canReadLine(), 5000);
        QCOMPARE(portal.readLine().trimmed(), QByteArray("bereit"));
        beantwortet.clear();
    }

    // The portal's log line of the next call; empty when none came.
    QString Aufruf()
    {
        if (!QTest::qWaitFor([this] { return portal.canReadLine(); }, 5000))
            return {};
        return QString::fromLatin1(portal.readLine().trimmed());
    }

    // The calls the portal has had, counting every call the program made
    // before: a ping through the program's bus connection first sends what
    // it had queued, and the bus hands the portal its messages in order.
    uint AnrufeBisher(const QString& anrufer)
    {
        int rc = -1;
        s.Befehl(QStringLiteral("dbus-send"),
                 {QStringLiteral("--bus=") + bus.Adresse(), QStringLiteral("--print-reply"),
                  QStringLiteral("--dest=") + anrufer, QStringLiteral("/"),
                  QStringLiteral("org.freedesktop.DBus.Peer.Ping")},
                 &rc);
        if (rc != 0)
            return 0;
        const QString antwort =
            s.Befehl(QStringLiteral("dbus-send"),
                     {QStringLiteral("--bus=") + bus.Adresse(), QStringLiteral("--print-reply=literal"),
                      QStringLiteral("--dest=org.freedesktop.portal.Desktop"),
                      QStringLiteral("/org/freedesktop/portal/desktop"),
                      QStringLiteral("org.freedesktop.portal.Screenshot.Anrufe")},
                     &rc);
        return rc == 0 ? antwort.simplified().section(u' ', -1).toUInt() : 0;
    }

    // Returns once the program has handled the portal's last answer: the
    // portal notes it once the bus has passed it on; a ping through the
    // program's bus connection then finds it read, and round trips through
    // the program's event loop find it handled.
    void AntwortAbwarten()
    {
        QVERIFY(QTest::qWaitFor(
            [this] {
                beantwortet += portal.readAllStandardError();
                return beantwortet.contains('\n');
            },
            5000));
        const QString anrufer = QString::fromLatin1(beantwortet.split('\n').value(0).split(' ').value(1));
        beantwortet.clear();
        int rc = -1;
        s.Befehl(QStringLiteral("dbus-send"),
                 {QStringLiteral("--bus=") + bus.Adresse(), QStringLiteral("--print-reply"),
                  QStringLiteral("--dest=") + anrufer, QStringLiteral("/"),
                  QStringLiteral("org.freedesktop.DBus.Peer.Ping")},
                 &rc);
        QCOMPARE(rc, 0);
        s.Abwarten();
    }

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
    QByteArray beantwortet; // the portal's notes of answers sent, not yet read
};

QTEST_GUILESS_MAIN(E2ePortal)
#include "e2e_portal.moc"
