// SPDX-License-Identifier: GPL-3.0-or-later
// The brightness row: the preview follows the brightness slider, a press of
// any mouse button on it adopts the colour, and emptied number fields fail.
#include "fixture.h"

#include "steuerelemente/tshape.h"

namespace {

QString Dreier(TColor farbe)
{
    return QStringLiteral("%1/%2/%3").arg(RotAnteil(farbe)).arg(GruenAnteil(farbe)).arg(BlauAnteil(farbe));
}

} // namespace

class TestHelligkeit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reglerZeigtVariante_data()
    {
        QTest::addColumn<int>("schritt");
        QTest::addColumn<QString>("hell");
        QTest::newRow("50") << 50 << "227/177/127";
        QTest::newRow("-50") << -50 << "100/50/0";
        QTest::newRow("100") << 100 << "255/255/255";
        QTest::newRow("-100") << -100 << "0/0/0";
        QTest::newRow("1") << 1 << "200/101/2";
        QTest::newRow("-1") << -1 << "198/99/0";
        QTest::newRow("jenseits des Bereichs") << 150 << "255/255/255";
    }

    void reglerZeigtVariante()
    {
        QFETCH(int, schritt);
        QFETCH(QString, hell);
        Fenster f;
        auto* w = f.form.get();
        f.Farbe(200, 100, 0);
        w->ScrollBarHell->setValue(schritt); // as the user moves it
        QCOMPARE(Dreier(w->AnzeigeHell->Fuellfarbe()), hell);
        // Nothing else changes.
        QCOMPARE(f.Regler(), QStringLiteral("200/100/0"));
        QCOMPARE(f.Zahlen(), QStringLiteral("200/100/0"));
        QCOMPARE(w->AnzeigeHTMLVoll->text(), QStringLiteral("#C86400"));
        QCOMPARE(w->AnzeigeFarbe->Fuellfarbe(), FarbeBilden(200, 100, 0));
        QCOMPARE(w->ColorBox1->NoneColorColor(), FarbeBilden(200, 100, 0));
        // Back to 0 shows the plain colour.
        w->ScrollBarHell->setValue(0);
        QCOMPARE(w->AnzeigeHell->Fuellfarbe(), FarbeBilden(200, 100, 0));
        QVERIFY(f.meldungen.isEmpty());
    }

    void druckUebernimmt_data()
    {
        QTest::addColumn<int>("taste");
        QTest::addColumn<bool>("doppelklick");
        QTest::newRow("links") << int(Qt::LeftButton) << false;
        QTest::newRow("rechts") << int(Qt::RightButton) << false;
        QTest::newRow("Mitte") << int(Qt::MiddleButton) << false;
        QTest::newRow("zweiter Druck eines Doppelklicks") << int(Qt::LeftButton) << true;
    }

    void druckUebernimmt()
    {
        QFETCH(int, taste);
        QFETCH(bool, doppelklick);
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* w = f.form.get();
        f.Farbe(200, 100, 0);
        w->ScrollBarHell->setValue(50);
        const auto knopf = Qt::MouseButton(taste);
        if (doppelklick) {
            const QPointF p(5, 5);
            QMouseEvent ereignis(QEvent::MouseButtonDblClick, p, w->AnzeigeHell->mapToGlobal(p), knopf, knopf,
                                 Qt::NoModifier);
            QApplication::sendEvent(w->AnzeigeHell, &ereignis);
        } else {
            QTest::mousePress(w->AnzeigeHell, knopf);
            QTest::mouseRelease(w->AnzeigeHell, knopf);
        }
        QCOMPARE(f.Regler(), QStringLiteral("227/177/127"));
        QCOMPARE(f.Zahlen(), QStringLiteral("227/177/127"));
        QCOMPARE(w->ScrollBarHell->value(), 0);
        QCOMPARE(w->AnzeigeHell->Fuellfarbe(), FarbeBilden(227, 177, 127));
        QCOMPARE(w->AnzeigeHTMLVoll->text(), QStringLiteral("#E3B17F"));
        QVERIFY(f.meldungen.isEmpty());
    }

    void druckAmStartMachtWeiss()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        QCOMPARE(f.form->AnzeigeHell->Fuellfarbe(), clWhite);
        QTest::mouseClick(f.form->AnzeigeHell, Qt::LeftButton);
        QCOMPARE(f.Regler(), QStringLiteral("255/255/255"));
    }

    void farbwechselZeigtSchlichteFarbe()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* w = f.form.get();
        f.Farbe(200, 100, 0);
        w->ScrollBarHell->setValue(50);
        w->ScrollBarBlau->setValue(40);
        QCOMPARE(w->AnzeigeHell->Fuellfarbe(), FarbeBilden(200, 100, 40));
        QCOMPARE(w->ScrollBarHell->value(), 50);
        // The press only sets the brightness slider back.
        QTest::mouseClick(w->AnzeigeHell, Qt::LeftButton);
        QCOMPARE(f.Regler(), QStringLiteral("200/100/40"));
        QCOMPARE(w->ScrollBarHell->value(), 0);
        QCOMPARE(w->AnzeigeHell->Fuellfarbe(), FarbeBilden(200, 100, 40));
    }

    void schwarzUndWeissBleiben()
    {
        Fenster f;
        auto* w = f.form.get();
        f.Farbe(0, 0, 0);
        for (int schritt = -100; schritt <= 0; ++schritt) {
            w->ScrollBarHell->setValue(schritt);
            QCOMPARE(w->AnzeigeHell->Fuellfarbe(), clBlack);
        }
        f.Farbe(255, 255, 255);
        for (int schritt = 0; schritt <= 100; ++schritt) {
            w->ScrollBarHell->setValue(schritt);
            QCOMPARE(w->AnzeigeHell->Fuellfarbe(), clWhite);
        }
    }

    void reglerSchritte_data()
    {
        QTest::addColumn<int>("aktion");
        QTest::addColumn<int>("wert");
        QTest::newRow("Anfang") << int(QAbstractSlider::SliderToMinimum) << -100;
        QTest::newRow("Ende") << int(QAbstractSlider::SliderToMaximum) << 100;
        QTest::newRow("Seite") << int(QAbstractSlider::SliderPageStepAdd) << 5;
        QTest::newRow("Seite zurueck") << int(QAbstractSlider::SliderPageStepSub) << -5;
        QTest::newRow("Zeile") << int(QAbstractSlider::SliderSingleStepAdd) << 1;
    }

    void reglerSchritte()
    {
        QFETCH(int, aktion);
        QFETCH(int, wert);
        Fenster f;
        auto* w = f.form.get();
        f.Farbe(200, 100, 0);
        w->ScrollBarHell->triggerAction(QAbstractSlider::SliderAction(aktion));
        QCOMPARE(w->ScrollBarHell->value(), wert);
        QCOMPARE(w->AnzeigeHell->Fuellfarbe(), HelligkeitAendern(FarbeBilden(200, 100, 0), wert));
    }

    void zuGrosserWertWirktMitUnterenBits()
    {
        Fenster f;
        auto* w = f.form.get();
        f.Farbe(255, 0, 0);
        w->AnzeigeRGBRot->TextSetzen(QStringLiteral("300"));
        w->ScrollBarHell->setValue(50);
        // 300 acts as 44: 44 + (255 - 44) * 50 / 100 = 149.
        QCOMPARE(Dreier(w->AnzeigeHell->Fuellfarbe()), QStringLiteral("149/127/127"));
    }

    void fehlerBeimBewegen_data()
    {
        QTest::addColumn<QString>("rot");
        QTest::addColumn<QString>("gruen");
        QTest::addColumn<QString>("blau");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("blau leer") << "1"
                                   << "2"
                                   << ""
                                   << "'' ist kein gültiger Integerwert.";
        QTest::newRow("rot leer") << ""
                                  << "2"
                                  << "3"
                                  << "'' ist kein gültiger Integerwert.";
        // Blue is read first, so its failure is the one reported.
        QTest::newRow("rot leer, blau mit Luecke") << ""
                                                   << "2"
                                                   << "2 5"
                                                   << "'2 5' ist kein gültiger Integerwert.";
        QTest::newRow("gruen mit Luecke") << "1"
                                          << "2 5"
                                          << "3"
                                          << "'2 5' ist kein gültiger Integerwert.";
    }

    void fehlerBeimBewegen()
    {
        QFETCH(QString, rot);
        QFETCH(QString, gruen);
        QFETCH(QString, blau);
        QFETCH(QString, meldung);
        Fenster f;
        auto* w = f.form.get();
        f.Farbe(1, 2, 3);
        w->AnzeigeRGBRot->TextSetzen(rot);
        w->AnzeigeRGBGruen->TextSetzen(gruen);
        w->AnzeigeRGBBlau->TextSetzen(blau);
        w->ScrollBarHell->setValue(30);
        QCOMPARE(f.meldungen, QStringList{meldung});
        QCOMPARE(w->AnzeigeHell->Fuellfarbe(), FarbeBilden(1, 2, 3));
        QCOMPARE(w->ScrollBarHell->value(), 30);
        // It repeats at every movement.
        w->ScrollBarHell->setValue(31);
        QCOMPARE(f.meldungen.size(), 2);
        QCOMPARE(w->AnzeigeHell->Fuellfarbe(), FarbeBilden(1, 2, 3));
    }

    void fehlerBeimDruck()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* w = f.form.get();
        f.Farbe(200, 100, 0);
        w->ScrollBarHell->setValue(50);
        w->AnzeigeRGBGruen->TextSetzen(QString());
        QTest::mouseClick(w->AnzeigeHell, Qt::LeftButton);
        // The nested change fails: slider at 0, the variant stays, no colour change.
        QCOMPARE(f.meldungen, QStringList{QStringLiteral("'' ist kein gültiger Integerwert.")});
        QCOMPARE(w->ScrollBarHell->value(), 0);
        QCOMPARE(w->AnzeigeHell->Fuellfarbe(), FarbeBilden(227, 177, 127));
        QCOMPARE(f.Regler(), QStringLiteral("200/100/0"));
    }

    void fehlerBeimDruckMitReglerInDerMitte()
    {
        // With the slider at 0 the failure comes from the refresh of the
        // first slider that moves; the later sliders keep their places.
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* w = f.form.get();
        w->AnzeigeRGBBlau->TextSetzen(QString());
        QTest::mouseClick(w->AnzeigeHell, Qt::LeftButton); // white at start
        QCOMPARE(f.meldungen, QStringList{QStringLiteral("'' ist kein gültiger Integerwert.")});
        QCOMPARE(f.Regler(), QStringLiteral("255/0/0"));
        QCOMPARE(w->AnzeigeRGBRot->Text(), QStringLiteral("255"));
        QCOMPARE(w->AnzeigeHell->Fuellfarbe(), clWhite);
    }
};

QTEST_MAIN(TestHelligkeit)
#include "test_helligkeit.moc"
