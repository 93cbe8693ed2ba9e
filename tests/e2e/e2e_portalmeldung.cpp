// SPDX-License-Identifier: GPL-3.0-or-later
// The window in this process on a private X server as an XWayland client,
// with a session bus of its own, so that the default error handler's
// message can be recorded: a pick the portal cannot make or that fails says
// "Bildschirmfarben können hier nicht gelesen werden.", a cancel says
// nothing, and the colour stays.
#include "../app/fixture.h"
#include "picker/lupe.h"
#include "picker/portalwahl.h"
#include "privatbus.h"
#include "sitzung.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

class E2ePortalmeldung : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void meldung_data()
    {
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<bool>("gemeldet");
        QTest::newRow("portal reports a failure") << QStringLiteral("fehler") << true;
        QTest::newRow("answer without a colour") << QStringLiteral("leer") << true;
        QTest::newRow("cancelled by the user") << QStringLiteral("abbruch") << false;
        QTest::newRow("no portal on the bus") << QString() << true;
    }

    void meldung()
    {
        QFETCH(QString, antwort);
        QFETCH(bool, gemeldet);
        QProcess portal;
        if (!antwort.isEmpty()) {
            portal.start(QStringLiteral(PORTAL_ATTRAPPE), {antwort});
            QVERIFY(portal.waitForReadyRead(5000));
            QCOMPARE(portal.readLine().trimmed(), QByteArray("bereit"));
        }
        Fenster f;
        QVERIFY(f.Zeigen());
        f.Farbe(18, 52, 86);
        QTest::mouseClick(f.ui->JvZoom1, Qt::LeftButton);
        // Done once the window no longer waits for the portal's answer.
        const auto* wahl = f.form->findChild<PortalFarbwahl*>();
        QVERIFY(wahl);
        QTRY_VERIFY_WITH_TIMEOUT(!wahl->Wartet(), 5000);
        const QStringList erwartet{QStringLiteral("Bildschirmfarben können hier nicht gelesen werden.")};
        QCOMPARE(f.meldungen, gemeldet ? erwartet : QStringList());
        QCOMPARE(f.ui->AnzeigeHTMLVoll->Text(), QStringLiteral("#123456"));
        portal.terminate();
        portal.waitForFinished(3000);
    }

    // The key that starts a picking asks the portal here, as a click does.
    void tasteFragtDasPortal()
    {
        QProcess portal;
        portal.start(QStringLiteral(PORTAL_ATTRAPPE), {QStringLiteral("farbe:0.2,0.4,0.6")});
        QVERIFY(portal.waitForReadyRead(5000));
        QCOMPARE(portal.readLine().trimmed(), QByteArray("bereit"));
        Fenster f;
        QVERIFY(f.Zeigen());
        f.Farbe(18, 52, 86);
        f.ui->JvZoom1->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(f.ui->JvZoom1->hasFocus());
        QTest::keyClick(f.ui->JvZoom1, Qt::Key_Return);
        QVERIFY(!f.form->AufnahmeLaeuft());
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(f.ui->AnzeigeHTMLVoll->Text(), QStringLiteral("#336699"), 5000);
        QCOMPARE(f.meldungen, QStringList());
        portal.terminate();
        portal.waitForFinished(3000);
    }
};

int main(int argc, char** argv)
{
    XServer x;
    QTemporaryDir ordner;
    auto bus = std::make_unique<PrivaterBus>(ordner.path());
    if (!x.Laeuft() || !bus->Laeuft())
        return 1;
    qputenv("DISPLAY", x.Anzeige().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("WAYLAND_DISPLAY", "wayland-attrappe");
    // What tells the session an X client of a Wayland desktop, where no
    // compositor answers on the socket and the Xvfb is no XWayland.
    qputenv("XDG_SESSION_TYPE", "wayland");
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus->Adresse().toLatin1());
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    E2ePortalmeldung test;
    return QTest::qExec(&test, argc, argv);
}

#include "e2e_portalmeldung.moc"
