// SPDX-License-Identifier: GPL-3.0-or-later
// The program on a Wayland desktop (weston on the test's Xvfb), natively
// and through XWayland, as the program chooses itself when the compositor
// draws no frames: it starts at its fixed size, keeps it whatever the title
// bar asks, copies, takes drops and picks through the desktop portal, and
// says so when there is no portal.
#include "privatbus.h"
#include "sitzung.h"

#include <QTest>

#ifndef DESKTOP_ART
#error "DESKTOP_ART must name the desktop under test"
#endif

namespace {

const QPoint Lupenmitte(172 + 24, 9 + 22);
const QPoint HTMLFeld(100, 215);
const QPoint Kopieren(164 + 12, 205 + 10);
const QPoint Vorschau(80, 30);
const QPoint Flaeche(120, 176); // the window's face between the controls
const QPoint CFarbe5(7 + 71 + 15, 236 + 2 + 10);
// The window's own title bar on Wayland, above the client area: a free
// place on the title, the minimise and the close button.
const QPoint Titel(100, -12);
const QPoint Minimieren(328 - 36, -12);
const QPoint Schliessen(328 - 12, -12);

} // namespace

class E2eWayland : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(s.Bereit(), qPrintable(QStringLiteral("weston did not start: ") + s.KompositorProtokoll()));
        QVERIFY(bus.Laeuft());
    }

    // Each case starts with a freshly started program, black, and a portal
    // that picks #123456.
    void init()
    {
        s.Beenden();
        PortalStarten({QStringLiteral("farbe:0.0706,0.2039,0.3373")});
        // No platform named: the program chooses between Wayland and XWayland.
        QVERIFY2(s.Starten({bus.Umgebung()}), qPrintable(s.Programmausgabe()));
        groesse = s.RahmenGroesse();
    }

    void cleanup()
    {
        portal.terminate();
        portal.waitForFinished(3000);
    }

    void festeGroesse()
    {
        // The client area and a frame, far from the whole desktop.
        QVERIFY2(groesse.width() >= 328 && groesse.width() < 400, qPrintable(QString::number(groesse.width())));
        QVERIFY2(groesse.height() >= 296 && groesse.height() < 400, qPrintable(QString::number(groesse.height())));
        QCOMPARE(s.FensterPixel(QPoint(80, 30)), QColor(Qt::black));
    }

#if DESKTOP_ART == 1
    // weston draws no frames: the window has a title bar of its own with
    // no maximise button, and a double click on it maximises nothing. Qt's
    // own one offered maximising, which ended the connection.
    void titelleisteMaximiertNicht()
    {
        for (int i = 0; i < 3; ++i) {
            s.Bewegen(Titel);
            s.Xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                       QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
            s.Abwarten();
        }
        s.Bewegen(Minimieren + QPoint(0, 30));
        s.Bewegen(Schliessen + QPoint(0, 30));
        s.Abwarten();
        QVERIFY2(s.ProgrammLaeuft(), qPrintable(s.Programmausgabe()));
        const QPoint vorher = s.FensterGeometrie().topLeft();
        QVERIFY2(s.FensterSuchen(), "the window is no longer shown");
        QCOMPARE(s.FensterGeometrie().topLeft(), vorher);
        QCOMPARE(s.RahmenGroesse(), groesse);
    }

    void titelleisteVerschiebt()
    {
        const QPoint vorher = s.FensterGeometrie().topLeft();
        // Towards the middle of the screen, so that the window stays whole.
        const QPoint weg(vorher.x() < 640 ? 60 : -60, vorher.y() < 512 ? 30 : -30);
        s.Druecken(Titel);
        for (const QPoint schritt : {weg / 3, weg - weg / 3}) {
            s.Xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("--"), QString::number(schritt.x()),
                       QString::number(schritt.y())});
            s.Abwarten();
        }
        s.Loslassen();
        s.ZeigerZurueckholen();
        QVERIFY2(s.FensterSuchen(), "the window is no longer shown");
        QCOMPARE(s.FensterGeometrie().topLeft(), vorher + weg);
        QCOMPARE(s.RahmenGroesse(), groesse);
    }
#endif

    void kopieren()
    {
        CodeTippen(QStringLiteral("#12C0FF"));
        s.Klicken(Kopieren);
        QTRY_COMPARE_WITH_TIMEOUT(s.WaylandAuswahl(), QStringLiteral("#12C0FF"), 5000);
        if (s.Art() == Desktop::XWayland)
            QCOMPARE(s.Auswahl(QStringLiteral("clipboard")), QStringLiteral("#12C0FF"));
        QTRY_COMPARE(s.FensterPixel(QPoint(80, 30)), QColor(0x12, 0xC0, 0xFF));
    }

    void ziehenAufFeld()
    {
        CodeTippen(QStringLiteral("#12C0FF"));
        QTRY_COMPARE(s.FensterPixel(Vorschau), QColor(0x12, 0xC0, 0xFF));
        s.Fokussieren();
        s.Druecken(Vorschau);
        s.Bewegen(QPoint(60, 120));
        s.Bewegen(CFarbe5 + QPoint(-5, 0));
        s.Bewegen(CFarbe5);
        s.Loslassen();
        QTRY_COMPARE(s.FensterPixel(CFarbe5), QColor(0x12, 0xC0, 0xFF));
    }

    void farbwahlUeberPortal()
    {
        FarbeVomPortal();
    }

    void ohnePortalKommtMeldung()
    {
        FarbeVomPortal();
        if (QTest::currentTestFailed())
            return;
        portal.terminate();
        QVERIFY(portal.waitForFinished(3000));
        s.Fokussieren();
        s.Klicken(Lupenmitte);
        QVERIFY2(s.MeldungSchliessen(), "no error box, or it did not close");
        s.Abwarten();
        QVERIFY(s.ProgrammLaeuft());
        QCOMPARE(s.FensterPixel(Vorschau), QColor(0x12, 0x34, 0x56));
    }

#if DESKTOP_ART == 1
    // Natively no X settings manager tells the desktop's wishes: GNOME's
    // high-contrast switch comes through the portal. Switched off, the face
    // stays. (With the dark style the window turns black around its black
    // preview, by which the harness finds it on a Wayland screen.)
    void hoherKontrastVomPortal()
    {
        const QColor aus = s.FensterPixel(Flaeche);
        QVERIFY2(aus != QColor(Qt::white) && aus != QColor(Qt::black), qPrintable(aus.name()));
        s.Beenden();
        cleanup();
        PortalStarten({QStringLiteral("kontrast:hell")});
        QVERIFY2(s.Starten({bus.Umgebung()}), qPrintable(s.Programmausgabe()));
        QCOMPARE(s.FensterPixel(Flaeche), QColor(Qt::white));
    }

    void schliessenKnopfBeendet()
    {
        s.Klicken(Schliessen);
        QCOMPARE(s.AufEndeWarten(5000), 0);
    }
#endif

#if DESKTOP_ART != 1
    // XWayland is told by its X server too: without the variables that
    // name the Wayland session, its X screen (X clients only) is still not
    // read, and the portal picks. Taken for plain X11, a press began a
    // picking of the X screen instead.
    void xwaylandOhneSitzungsvariablen()
    {
        s.Beenden();
        QVERIFY2(
            s.Starten({bus.Umgebung(), QStringLiteral("-WAYLAND_DISPLAY"), QStringLiteral("-XDG_SESSION_TYPE")}),
            qPrintable(s.Programmausgabe()));
        FarbeVomPortal();
    }
#endif

private:
    void CodeTippen(const QString& code)
    {
        s.Fokussieren();
        s.Klicken(HTMLFeld);
        s.Taste(QStringLiteral("ctrl+a")); // does nothing in this field: select by keys
        s.Taste(QStringLiteral("End"));
        s.Taste(QStringLiteral("shift+Home"));
        s.Tippen(code);
    }

    // A pick through the portal, which answers #123456.
    void FarbeVomPortal()
    {
        s.Fokussieren();
        s.Klicken(Lupenmitte);
        QTRY_VERIFY_WITH_TIMEOUT(portal.canReadLine(), 5000);
        const QString aufruf = QString::fromLatin1(portal.readLine().trimmed());
        QVERIFY2(aufruf.startsWith(s.Art() == Desktop::XWayland ? QStringLiteral("PickColor fenster=x11:")
                                                                : QStringLiteral("PickColor fenster= ")),
                 qPrintable(aufruf));
        QTRY_COMPARE_WITH_TIMEOUT(s.FensterPixel(Vorschau), QColor(0x12, 0x34, 0x56), 5000);
    }

    void PortalStarten(const QStringList& antworten)
    {
        QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
        u.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.Adresse());
        portal.setProcessEnvironment(u);
        portal.start(QStringLiteral(PORTAL_ATTRAPPE), antworten);
        QVERIFY(portal.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(portal.canReadLine(), 5000);
        QCOMPARE(portal.readLine().trimmed(), QByteArray("bereit"));
    }

    Sitzung s{DESKTOP_ART == 1 ? Desktop::Wayland : Desktop::XWayland};
    PrivaterBus bus{s.Ordner()};
    QProcess portal;
    QSize groesse;
};

QTEST_GUILESS_MAIN(E2eWayland)
#include "e2e_wayland.moc"
