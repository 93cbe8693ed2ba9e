// SPDX-License-Identifier: GPL-3.0-or-later
// The magnifier and the picking handlers of the main window against a
// screen of our own: each pixel's colour tells where it is (red = x,
// green = y), so a wrong place or a wrong moment shows in the colour.
#include "../app/ansagen.h"
#include "../app/fixture.h"

#include "picker/bildschirm.h"
#include "picker/lupe.h"
#include "steuerelemente/tshape.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

class Testschirm : public Bildschirm {
public:
    Testschirm() : bild(200, 120, QImage::Format_RGB32)
    {
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                bild.setPixel(x, y, qRgb(x, y, 77));
    }
    QPoint Zeiger() override
    {
        ++zeigerAbfragen;
        return zeiger;
    }
    void ZeigerSetzen(QPoint p) override { zeiger = p; }
    QRect MonitorUm(QPoint) override { return bild.rect(); }
    TColor Pixel(QPoint p) override
    {
        ++pixelAbfragen;
        if (!bild.rect().contains(p))
            return CLR_INVALID;
        const QRgb c = bild.pixel(p);
        return FarbeBilden(qRed(c), qGreen(c), qBlue(c));
    }
    QImage Bereich(const QRect& r) override
    {
        ++bereichAbfragen;
        return bild.rect().contains(r) ? bild.copy(r) : QImage();
    }

    QImage bild;
    QPoint zeiger{100, 60};
    int zeigerAbfragen = 0;
    int pixelAbfragen = 0;
    int bereichAbfragen = 0;
};

QRgb Gezeigt(QWidget* w, QPoint p)
{
    return w->grab().toImage().pixel(p);
}

// The paints a swatch gets: when, in which colour; `danach` runs after each.
class Malprotokoll : public QObject {
public:
    explicit Malprotokoll(TShape* form) : form_(form)
    {
        uhr_.start();
        form->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == form_ && e->type() == QEvent::Paint) {
            zeiten.append(uhr_.nsecsElapsed());
            farben.append(form_->Fuellfarbe());
            if (danach)
                QTimer::singleShot(0, this, danach);
        }
        return false;
    }

    QVector<qint64> zeiten;
    QVector<TColor> farben;
    std::function<void()> danach;

private:
    TShape* form_;
    QElapsedTimer uhr_;
};

} // namespace

class TestAufnahme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        auto schirm = std::make_unique<Testschirm>();
        s = schirm.get();
        Dienste dienste = DesktopDienste();
        dienste.bildschirm = std::move(schirm);
        f = std::make_unique<Fenster>(std::move(dienste));
        QVERIFY(f->Zeigen());
        lupe = f->ui->JvZoom1;
    }

    void cleanup() { f.reset(); }

    void lupeRuhtVorDemErstenAufnehmen()
    {
        QCOMPARE(lupe->objectName(), QStringLiteral("JvZoom1"));
        QCOMPARE(lupe->size(), QSize(49, 44));
        QVERIFY(!lupe->Active());
        QVERIFY(!lupe->TimerLaeuft());
        QVERIFY(!lupe->CacheOnDeactivate());
        QCOMPARE(QColor(Gezeigt(lupe, QPoint(24, 22))), lupe->palette().color(QPalette::Button));
        // Idle: no timer, so nothing asks the screen.
        QTest::qWait(150);
        QCOMPARE(s->zeigerAbfragen + s->bereichAbfragen + s->pixelAbfragen, 0);
    }

    void lupeZeigtNurNachBewegung()
    {
        lupe->AktivSetzen(true);
        QVERIFY(lupe->TimerLaeuft());
        QVERIFY(lupe->Auffrischen());
        QVERIFY(!lupe->Auffrischen()); // pointer still
        QCOMPARE(s->bereichAbfragen, 1);
        // Area 88..111 x 49..70: the control's top-left shows screen (88, 49).
        QCOMPARE(Gezeigt(lupe, QPoint(0, 0)), qRgb(88, 49, 77));
        QCOMPARE(Gezeigt(lupe, QPoint(48, 43)), qRgb(111, 70, 77));
        // Crosshair at the centre, in black, 20 pixels each way.
        QCOMPARE(lupe->Kreuz(), QPoint(24, 22));
        QCOMPARE(Gezeigt(lupe, QPoint(24, 22)), qRgb(0, 0, 0));
        QCOMPARE(Gezeigt(lupe, QPoint(14, 22)), qRgb(0, 0, 0));
        QCOMPARE(Gezeigt(lupe, QPoint(33, 22)), qRgb(0, 0, 0));
        QVERIFY(Gezeigt(lupe, QPoint(34, 22)) != qRgb(0, 0, 0));
        QVERIFY(Gezeigt(lupe, QPoint(13, 22)) != qRgb(0, 0, 0));

        // The left edge: the leftmost 24 columns, crosshair moved off centre.
        s->zeiger = QPoint(0, 60);
        QVERIFY(lupe->Auffrischen());
        QCOMPARE(Gezeigt(lupe, QPoint(1, 0)), qRgb(0, 49, 77));
        QCOMPARE(Gezeigt(lupe, QPoint(48, 0)), qRgb(23, 49, 77));
        QCOMPARE(lupe->Kreuz(), QPoint(0, 22));

        // The timer refreshes by itself while active.
        s->zeiger = QPoint(150, 100);
        QTRY_COMPARE_WITH_TIMEOUT(Gezeigt(lupe, QPoint(0, 0)), qRgb(138, 89, 77), 1000);
    }

    void lupeBehaeltBildNurMitCache()
    {
        lupe->AktivSetzen(true);
        QVERIFY(lupe->Auffrischen());
        lupe->AktivSetzen(false);
        QVERIFY(!lupe->TimerLaeuft());
        QCOMPARE(QColor(Gezeigt(lupe, QPoint(0, 0))), lupe->palette().color(QPalette::Button));
        // Setting the cache afterwards changes nothing on screen.
        lupe->CacheOnDeactivateSetzen(true);
        QCOMPARE(QColor(Gezeigt(lupe, QPoint(0, 0))), lupe->palette().color(QPalette::Button));

        lupe->AktivSetzen(true);
        QVERIFY(lupe->Auffrischen());
        lupe->AktivSetzen(false);
        const int vorher = s->zeigerAbfragen;
        QTest::qWait(150);
        QCOMPARE(s->zeigerAbfragen, vorher);
        // Kept, also through hiding and showing again.
        lupe->hide();
        lupe->show();
        QCOMPARE(Gezeigt(lupe, QPoint(0, 0)), qRgb(88, 49, 77));
    }

    void aufnehmenUndLoslassen()
    {
        f->Farbe(1, 2, 3);
        QTest::mousePress(lupe, Qt::LeftButton, {}, QPoint(24, 22));
        QVERIFY(f->form->AufnahmeLaeuft());
        QVERIFY(lupe->Active());
        QVERIFY(lupe->CacheOnDeactivate());
        QCOMPARE(QWidget::mouseGrabber(), f->form.get());

        // A move anywhere reaches the window; only the preview follows.
        s->zeiger = QPoint(18, 52);
        QTest::mouseMove(f->form.get(), QPoint(300, 280));
        QCOMPARE(f->ui->AnzeigeFarbe->Fuellfarbe(), FarbeBilden(18, 52, 77));
        QCOMPARE(f->Regler(), QStringLiteral("1/2/3"));
        QCOMPARE(f->Zahlen(), QStringLiteral("1/2/3"));
        QCOMPARE(f->ui->AnzeigeHTMLVoll->Text(), QStringLiteral("#010203"));
        QCOMPARE(f->ui->AnzeigeHell->Fuellfarbe(), FarbeBilden(1, 2, 3));

        // The release reads no new pixel: the colour is that of the last move.
        s->zeiger = QPoint(5, 5);
        const int pixel = s->pixelAbfragen;
        QTest::mouseRelease(f->form.get(), Qt::LeftButton, {}, QPoint(300, 280));
        QCOMPARE(s->pixelAbfragen, pixel);
        QVERIFY(!f->form->AufnahmeLaeuft());
        QVERIFY(!lupe->Active());
        QVERIFY(!lupe->TimerLaeuft());
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QCOMPARE(f->Regler(), QStringLiteral("18/52/77"));
        QCOMPARE(f->ui->AnzeigeHTMLVoll->Text(), QStringLiteral("#12344D"));
        QVERIFY(f->meldungen.isEmpty());
    }

    void vorschauMaltImTakt()
    {
        // Every move's colour is the preview's at once, but a move right
        // after a paint is painted only MalAbstandMs after it, and the
        // last one always is.
        TShape* vorschau = f->ui->AnzeigeFarbe;
        QVector<TColor> sofort;
        int schritt = 0;
        auto bewegen = [&] {
            s->zeiger = QPoint(10 + schritt, 10);
            QTest::mouseMove(f->form.get(), QPoint(300, 200 + schritt));
            sofort.append(vorschau->Fuellfarbe());
            ++schritt;
        };
        QTest::mousePress(lupe, Qt::LeftButton, {}, QPoint(24, 22));
        Malprotokoll protokoll(vorschau);
        protokoll.danach = [&] {
            if (schritt < 4)
                bewegen();
        };
        bewegen();
        QTRY_COMPARE(protokoll.farben.size(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(sofort[i], FarbeBilden(10 + i, 10, 77));
            QCOMPARE(protokoll.farben[i], sofort[i]);
        }
        for (int i = 1; i < 4; ++i)
            QVERIFY2(protokoll.zeiten[i] - protokoll.zeiten[i - 1] >= TShape::MalAbstandMs * 1000000LL,
                     qPrintable(QStringLiteral("paint %1 came %2 us after the one before")
                                    .arg(i)
                                    .arg((protokoll.zeiten[i] - protokoll.zeiten[i - 1]) / 1000)));
        protokoll.danach = nullptr;
        QTest::mouseRelease(f->form.get(), Qt::LeftButton, {}, QPoint(300, 280));
        QCOMPARE(f->Regler(), QStringLiteral("13/10/77"));
    }

    void andereTastenTunNichts_data()
    {
        QTest::addColumn<Qt::MouseButton>("taste");
        QTest::newRow("rechts") << Qt::RightButton;
        QTest::newRow("mitte") << Qt::MiddleButton;
    }

    void andereTastenTunNichts()
    {
        QFETCH(Qt::MouseButton, taste);
        f->Farbe(1, 2, 3);
        QTest::mousePress(lupe, taste, {}, QPoint(24, 22));
        QVERIFY(!f->form->AufnahmeLaeuft());
        QVERIFY(!lupe->Active());
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        s->zeiger = QPoint(18, 52);
        QTest::mouseMove(f->form.get(), QPoint(300, 280));
        QTest::mouseRelease(lupe, taste, {}, QPoint(24, 22));
        QCOMPARE(f->Regler(), QStringLiteral("1/2/3"));
        QCOMPARE(s->pixelAbfragen, 0);
        QCOMPARE(QColor(Gezeigt(lupe, QPoint(0, 0))), lupe->palette().color(QPalette::Button));
    }

    void ohneBewegungBleibtDieFarbe()
    {
        f->Farbe(9, 8, 7);
        QTest::mousePress(lupe, Qt::LeftButton, {}, QPoint(24, 22));
        QTest::mouseRelease(f->form.get(), Qt::LeftButton, {}, QPoint(196, 31));
        QCOMPARE(s->pixelAbfragen, 0);
        QCOMPARE(f->Regler(), QStringLiteral("9/8/7"));
        QVERIFY(!f->form->AufnahmeLaeuft());
    }

    void unlesbaresPixelWirdWeiss()
    {
        // The unreadable value (all bits set) goes into the preview as is;
        // the release then takes its low bytes.
        f->Farbe(1, 2, 3);
        QTest::mousePress(lupe, Qt::LeftButton, {}, QPoint(24, 22));
        s->zeiger = QPoint(-5, 500);
        QTest::mouseMove(f->form.get(), QPoint(300, 280));
        QCOMPARE(f->ui->AnzeigeFarbe->Fuellfarbe(), CLR_INVALID);
        QTest::mouseRelease(f->form.get(), Qt::LeftButton, {}, QPoint(300, 280));
        QCOMPARE(f->Regler(), QStringLiteral("255/255/255"));
        QCOMPARE(f->ui->AnzeigeFarbe->Fuellfarbe(), FarbeBilden(255, 255, 255));
    }

    void zweiteTasteBeendet()
    {
        f->Farbe(1, 2, 3);
        QTest::mousePress(lupe, Qt::LeftButton, {}, QPoint(24, 22));
        s->zeiger = QPoint(40, 30);
        QTest::mouseMove(f->form.get(), QPoint(300, 280));
        QTest::mousePress(f->form.get(), Qt::RightButton, {}, QPoint(300, 280));
        QTest::mouseRelease(f->form.get(), Qt::RightButton, {}, QPoint(300, 280));
        QVERIFY(!f->form->AufnahmeLaeuft());
        QCOMPARE(f->Regler(), QStringLiteral("40/30/77"));
        // Moving on with the left button still down picks nothing more.
        s->zeiger = QPoint(60, 60);
        QTest::mouseMove(f->form.get(), QPoint(310, 280));
        QCOMPARE(f->ui->AnzeigeFarbe->Fuellfarbe(), FarbeBilden(40, 30, 77));
    }

    void doppelklickStartetErneut()
    {
        QTest::mousePress(lupe, Qt::LeftButton, {}, QPoint(24, 22));
        QTest::mouseRelease(f->form.get(), Qt::LeftButton, {}, QPoint(24 + 172, 22 + 9));
        QVERIFY(!f->form->AufnahmeLaeuft());
        // Qt widgets get the second press of a double click only as the
        // double-click event.
        QMouseEvent doppelt(QEvent::MouseButtonDblClick, QPointF(24, 22), lupe->mapToGlobal(QPointF(24, 22)),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(lupe, &doppelt);
        QVERIFY(f->form->AufnahmeLaeuft());
        QVERIFY(lupe->Active());
        QCOMPARE(QWidget::mouseGrabber(), f->form.get());
        // The button stays down while the pointer moves.
        s->zeiger = QPoint(7, 9);
        QMouseEvent bewegung(QEvent::MouseMove, QPointF(300, 280), f->form->mapToGlobal(QPointF(300, 280)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f->form.get(), &bewegung);
        QTest::mouseRelease(f->form.get(), Qt::LeftButton, {}, QPoint(300, 280));
        QCOMPARE(f->Regler(), QStringLiteral("7/9/77"));
        QCOMPARE(f->meldungen, QStringList());
    }

    void loslassenAufKindelementZaehltNicht()
    {
        // Outside a picking a release passed on by a child control is not
        // the window's own release.
        f->Farbe(1, 2, 3);
        f->ui->AnzeigeFarbe->FuellfarbeSetzen(FarbeBilden(200, 0, 0));
        QTest::mouseRelease(f->ui->Label1, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(f->Regler(), QStringLiteral("1/2/3"));
        // On the window's own background it is, as on the original.
        QTest::mouseRelease(f->form.get(), Qt::LeftButton, {}, QPoint(2, 290));
        QCOMPARE(f->Regler(), QStringLiteral("200/0/0"));
    }

    // A picking by keys: Return or Space on the magnifier starts it, the
    // arrows move the pointer by one pixel (ten with Shift) with the preview
    // following, Return takes the colour and Escape leaves it as it was.
    void aufnahmePerTaste_data()
    {
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<QPoint>("zeiger");
        QTest::addColumn<bool>("genommen");
        QTest::newRow("rechts, Eingabe") << "Right, Return" << QPoint(101, 60) << true;
        QTest::newRow("Umschalt+runter, Leertaste") << "Shift+Down, Space" << QPoint(100, 70) << true;
        QTest::newRow("links, hoch, Enter") << "Left, Up, Enter" << QPoint(99, 59) << true;
        QTest::newRow("Tab bleibt auf der Lupe") << "Tab, Shift+Tab, Right, Return" << QPoint(101, 60) << true;
        QTest::newRow("Escape") << "Right, Right, Escape" << QPoint(102, 60) << false;
        QTest::newRow("Umschalt+links, Escape") << "Shift+Left, Shift+Up, Escape" << QPoint(90, 50) << false;
    }

    void aufnahmePerTaste()
    {
        QFETCH(QString, tasten);
        QFETCH(QPoint, zeiger);
        QFETCH(bool, genommen);
        f->Farbe(1, 2, 3);
        // The magnifier's stop follows the brightness preview.
        f->ui->AnzeigeHell->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->ui->AnzeigeHell, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), lupe);
        QTest::keyClick(lupe, Qt::Key_Return);
        QVERIFY(f->form->AufnahmeLaeuft());
        QVERIFY(lupe->Active());
        QVERIFY(lupe->CacheOnDeactivate());
        QCOMPARE(QWidget::mouseGrabber(), f->form.get());
        // At once on the pixel under the pointer.
        QCOMPARE(f->ui->AnzeigeFarbe->Fuellfarbe(), FarbeBilden(100, 60, 77));

        const QStringList folge = tasten.split(QStringLiteral(", "));
        for (int i = 0; i < folge.size(); ++i) {
            const QKeyCombination k = QKeySequence::fromString(folge[i])[0];
            QTest::keyClick(QApplication::focusWidget(), k.key(), k.keyboardModifiers());
            if (i + 1 == folge.size())
                break;
            // While picking only the preview follows the pointer.
            QCOMPARE(f->ui->AnzeigeFarbe->Fuellfarbe(), FarbeBilden(s->zeiger.x(), s->zeiger.y(), 77));
            QCOMPARE(f->Regler(), QStringLiteral("1/2/3"));
            QCOMPARE(QApplication::focusWidget(), lupe);
        }
        QCOMPARE(s->zeiger, zeiger);
        QVERIFY(!f->form->AufnahmeLaeuft());
        QVERIFY(!lupe->Active());
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QCOMPARE(QApplication::focusWidget(), lupe);
        const TColor farbe = genommen ? FarbeBilden(zeiger.x(), zeiger.y(), 77) : FarbeBilden(1, 2, 3);
        QCOMPARE(f->ui->AnzeigeFarbe->Fuellfarbe(), farbe);
        QCOMPARE(f->ui->AnzeigeHell->Fuellfarbe(), farbe);
        QCOMPARE(f->Regler(),
                 genommen ? QStringLiteral("%1/%2/77").arg(zeiger.x()).arg(zeiger.y()) : QStringLiteral("1/2/3"));
        QVERIFY(f->meldungen.isEmpty());

        // Idle again: the arrows move nothing, and the mouse picks as before.
        QTest::keyClick(lupe, Qt::Key_Right);
        QCOMPARE(s->zeiger, zeiger);
        QTest::mousePress(lupe, Qt::LeftButton, {}, QPoint(24, 22));
        QTest::keyClick(lupe, Qt::Key_Escape);
        QVERIFY(f->form->AufnahmeLaeuft());
        QTest::mouseRelease(f->form.get(), Qt::LeftButton, {}, QPoint(300, 280));
        QVERIFY(!f->form->AufnahmeLaeuft());
    }

    // A screen reader learns both ways to pick from the magnifier's
    // description: the mouse gesture and the keys.
    void lupeBeschreibtMausUndTasten()
    {
        const QString beschreibung = QAccessible::queryAccessibleInterface(lupe)->text(QAccessible::Description);
        for (const char* teil : {"Linke Maustaste", "Eingabetaste", "Pfeiltasten", "Umschalttaste", "Escape"})
            QVERIFY2(beschreibung.contains(QString::fromUtf8(teil)), qPrintable(beschreibung));
    }

    // What a screen reader hears while picking by keys: the colour under the
    // pointer once it rests (so a run of steps is said once, for where it
    // ended), then the colour taken or the old one kept. A picking by the
    // mouse says only its end, a click on the window's background nothing.
    void aufnahmeSagtIhreFarben_data()
    {
        QTest::addColumn<QString>("schritte");
        QTest::addColumn<QString>("ende");
        QTest::addColumn<QStringList>("worte");
        QTest::newRow("Start, Eingabe") << ""
                                        << "Return" << QStringList{"#643C4D", "Farbe übernommen: #643C4D"};
        QTest::newRow("fünf Schritte, Escape")
            << "Right, Right, Right, Right, Shift+Down"
            << "Escape" << QStringList{"#68464D", "Alte Farbe behalten: #010203"};
        QTest::newRow("Maus") << "Maus"
                              << "" << QStringList{"Farbe übernommen: #643C4D"};
        QTest::newRow("Fenstergrund") << "Fenstergrund"
                                      << "" << QStringList{};
    }

    void aufnahmeSagtIhreFarben()
    {
        QFETCH(QString, schritte);
        QFETCH(QString, ende);
        QFETCH(QStringList, worte);
        f->Farbe(1, 2, 3);
        Ansagenmitschrift mitschrift;
        if (schritte == u"Fenstergrund") {
            QTest::mouseClick(f->form.get(), Qt::LeftButton, {}, QPoint(2, 290));
            QCOMPARE(f->Regler(), QStringLiteral("1/2/3"));
            QCOMPARE(mitschrift.worte, worte);
            return;
        }
        if (schritte == u"Maus") {
            QTest::mousePress(lupe, Qt::LeftButton, {}, QPoint(24, 22));
            QTest::mouseMove(f->form.get(), QPoint(300, 280));
            QTest::mouseRelease(f->form.get(), Qt::LeftButton, {}, QPoint(300, 280));
            QCOMPARE(mitschrift.worte, worte);
            return;
        }
        lupe->setFocus(Qt::TabFocusReason);
        QTest::keyClick(lupe, Qt::Key_Return);
        for (const QString& schritt : schritte.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
            const QKeyCombination k = QKeySequence::fromString(schritt)[0];
            QTest::keyClick(lupe, k.key(), k.keyboardModifiers());
        }
        QVERIFY(mitschrift.worte.isEmpty());
        QTRY_COMPARE(mitschrift.worte, worte.mid(0, 1));
        const QKeyCombination k = QKeySequence::fromString(ende)[0];
        QTest::keyClick(lupe, k.key(), k.keyboardModifiers());
        QCOMPARE(mitschrift.worte, worte);
    }

private:
    Testschirm* s = nullptr;
    std::unique_ptr<Fenster> f;
    Lupe* lupe = nullptr;
};

QTEST_MAIN(TestAufnahme)
#include "test_aufnahme.moc"
