// SPDX-License-Identifier: GPL-3.0-or-later
// The brightness row: the preview follows the brightness slider, a press of
// any mouse button on it adopts the colour, and emptied number fields fail.
#include "fixture.h"

#include "steuerelemente/tshape.h"

namespace {

// Gives a colour in the same decimal "red/green/blue" form that the fixture's Regler() and
// Zahlen() return, so one expected string can be held against the preview, the sliders and the
// number fields.
QString Dreier(TColor farbe)
{
    return QStringLiteral("%1/%2/%3").arg(RotAnteil(farbe)).arg(GruenAnteil(farbe)).arg(BlauAnteil(farbe));
}

} // namespace

// Each test builds its own Fenster, so no colour, slider position or collected message carries
// over from one row to the next. Only the tests that send mouse events call Zeigen(); the others
// set values on a window that is not shown.
class TestHelligkeit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reglerZeigtVariante_data()
    {
        QTest::addColumn<int>("schritt");
        QTest::addColumn<QString>("hell");
        // A positive step adds that percentage of the distance to 255, and whole-number division
        // drops the fraction: 200 + 55 * 50 / 100 = 227, 100 + 155 * 50 / 100 = 177, 0 + 255 * 50
        // / 100 = 127.
        QTest::newRow("50") << 50 << "227/177/127";
        // A negative step takes the percentage off the part itself, so 200 becomes 100, 100
        // becomes 50 and 0 stays 0.
        QTest::newRow("-50") << -50 << "100/50/0";
        QTest::newRow("100") << 100 << "255/255/255";
        QTest::newRow("-100") << -100 << "0/0/0";
        // The smallest step shows the rounding: 55 / 100 gives 0, so red stays at 200, while 155 /
        // 100 gives 1 and 255 / 100 gives 2.
        QTest::newRow("1") << 1 << "200/101/2";
        QTest::newRow("-1") << -1 << "198/99/0";
        // QAbstractSlider limits 150 to the maximum of 100 before the value is announced, so the
        // result is that of the row "100".
        QTest::newRow("jenseits des Bereichs") << 150 << "255/255/255";
    }

    void reglerZeigtVariante()
    {
        QFETCH(int, schritt);
        QFETCH(QString, hell);
        Fenster f;
        const Elemente& ui = *f.ui;
        // The colour has to come before the brightness step: a later colour change would put the
        // plain colour back into the preview, as farbwechselZeigtSchlichteFarbe checks.
        f.Farbe(200, 100, 0);
        ui.ScrollBarHell->setValue(schritt); // as the user moves it
        QCOMPARE(Dreier(ui.AnzeigeHell->Fuellfarbe()), hell);
        // Nothing else changes.
        QCOMPARE(f.Regler(), QStringLiteral("200/100/0"));
        QCOMPARE(f.Zahlen(), QStringLiteral("200/100/0"));
        QCOMPARE(ui.AnzeigeHTMLVoll->text(), QStringLiteral("#C86400"));
        QCOMPARE(ui.AnzeigeFarbe->Fuellfarbe(), FarbeBilden(200, 100, 0));
        QCOMPARE(ui.ColorBox1->NoneColorColor(), FarbeBilden(200, 100, 0));
        // Back to 0 shows the plain colour.
        ui.ScrollBarHell->setValue(0);
        QCOMPARE(ui.AnzeigeHell->Fuellfarbe(), FarbeBilden(200, 100, 0));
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
        const Elemente& ui = *f.ui;
        f.Farbe(200, 100, 0);
        ui.ScrollBarHell->setValue(50);
        const auto knopf = Qt::MouseButton(taste);
        // The event is sent alone. QTest::mouseDClick would send an ordinary press first, which
        // would already adopt the colour and hide whether the double-click event does so by
        // itself.
        if (doppelklick) {
            const QPointF p(5, 5);
            QMouseEvent ereignis(QEvent::MouseButtonDblClick, p, ui.AnzeigeHell->mapToGlobal(p), knopf, knopf,
                                 Qt::NoModifier);
            QApplication::sendEvent(ui.AnzeigeHell, &ereignis);
        } else {
            QTest::mousePress(ui.AnzeigeHell, knopf);
            QTest::mouseRelease(ui.AnzeigeHell, knopf);
        }
        QCOMPARE(f.Regler(), QStringLiteral("227/177/127"));
        QCOMPARE(f.Zahlen(), QStringLiteral("227/177/127"));
        // The slider has to return to 0 because the variant is now the base colour. Left at 50,
        // the next movement would start from a colour already lightened once: 227 + 28 * 50 / 100
        // = 241.
        QCOMPARE(ui.ScrollBarHell->value(), 0);
        QCOMPARE(ui.AnzeigeHell->Fuellfarbe(), FarbeBilden(227, 177, 127));
        QCOMPARE(ui.AnzeigeHTMLVoll->text(), QStringLiteral("#E3B17F"));
        QVERIFY(f.meldungen.isEmpty());
    }

    void druckAmStartMachtWeiss()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        // No colour has been set yet, and the preview is white although the green and blue sliders
        // stand at 0. The press must therefore take the colour shown, not one worked out from the
        // sliders.
        QCOMPARE(f.ui->AnzeigeHell->Fuellfarbe(), clWhite);
        QTest::mouseClick(f.ui->AnzeigeHell, Qt::LeftButton);
        QCOMPARE(f.Regler(), QStringLiteral("255/255/255"));
    }

    void farbwechselZeigtSchlichteFarbe()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        const Elemente& ui = *f.ui;
        f.Farbe(200, 100, 0);
        ui.ScrollBarHell->setValue(50);
        // Moving a colour slider refreshes the preview without the brightness step, so from here
        // on the preview and the brightness slider, still at 50, do not match.
        ui.ScrollBarBlau->setValue(40);
        QCOMPARE(ui.AnzeigeHell->Fuellfarbe(), FarbeBilden(200, 100, 40));
        QCOMPARE(ui.ScrollBarHell->value(), 50);
        // The press only sets the brightness slider back.
        QTest::mouseClick(ui.AnzeigeHell, Qt::LeftButton);
        // The colour shown is adopted, not the variant for 50, which would be 227/177/147.
        QCOMPARE(f.Regler(), QStringLiteral("200/100/40"));
        QCOMPARE(ui.ScrollBarHell->value(), 0);
        QCOMPARE(ui.AnzeigeHell->Fuellfarbe(), FarbeBilden(200, 100, 40));
    }

    void schwarzUndWeissBleiben()
    {
        Fenster f;
        const Elemente& ui = *f.ui;
        f.Farbe(0, 0, 0);
        // Darkening takes a percentage of 0, and lightening white below adds a percentage of 255 -
        // 255 = 0, so neither may drift at any step.
        for (int schritt = -100; schritt <= 0; ++schritt) {
            ui.ScrollBarHell->setValue(schritt);
            QCOMPARE(ui.AnzeigeHell->Fuellfarbe(), clBlack);
        }
        // The first loop ended at 0, so the second one's first setValue(0) changes nothing and its
        // check sees what the colour change itself put into the preview.
        f.Farbe(255, 255, 255);
        for (int schritt = 0; schritt <= 100; ++schritt) {
            ui.ScrollBarHell->setValue(schritt);
            QCOMPARE(ui.AnzeigeHell->Fuellfarbe(), clWhite);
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
        const Elemente& ui = *f.ui;
        f.Farbe(200, 100, 0);
        // triggerAction takes the path of keys and clicks on the bar, using the slider's own range
        // and steps. It starts at 0, so a page forward lands on 5 and a line on 1.
        ui.ScrollBarHell->triggerAction(QAbstractSlider::SliderAction(aktion));
        QCOMPARE(ui.ScrollBarHell->value(), wert);
        // The expected colour comes from the program's own function, so this checks that the
        // slider's value reaches it; the arithmetic is pinned by the literal colours in
        // reglerZeigtVariante_data.
        QCOMPARE(ui.AnzeigeHell->Fuellfarbe(), HelligkeitAendern(FarbeBilden(200, 100, 0), wert));
    }

    void zuGrosserWertWirktMitUnterenBits()
    {
        Fenster f;
        const Elemente& ui = *f.ui;
        f.Farbe(255, 0, 0);
        // Only the field's text changes. The brightness step reads the fields, not the colour
        // sliders: from the red slider's 255 the result would be 255/127/127.
        ui.AnzeigeRGBRot->TextSetzen(QStringLiteral("300"));
        ui.ScrollBarHell->setValue(50);
        // 300 acts as 44: 44 + (255 - 44) * 50 / 100 = 149.
        QCOMPARE(Dreier(ui.AnzeigeHell->Fuellfarbe()), QStringLiteral("149/127/127"));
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
        const Elemente& ui = *f.ui;
        f.Farbe(1, 2, 3);
        ui.AnzeigeRGBRot->TextSetzen(rot);
        ui.AnzeigeRGBGruen->TextSetzen(gruen);
        ui.AnzeigeRGBBlau->TextSetzen(blau);
        ui.ScrollBarHell->setValue(30);
        // Exactly one message: writing the bad texts reports nothing, and the reading stops at the
        // first failure even in the rows with two bad fields.
        QCOMPARE(f.meldungen, QStringList{meldung});
        QCOMPARE(ui.AnzeigeHell->Fuellfarbe(), FarbeBilden(1, 2, 3));
        // The failure does not take the movement back; only the preview keeps its former colour.
        QCOMPARE(ui.ScrollBarHell->value(), 30);
        // It repeats at every movement.
        ui.ScrollBarHell->setValue(31);
        QCOMPARE(f.meldungen.size(), 2);
        QCOMPARE(ui.AnzeigeHell->Fuellfarbe(), FarbeBilden(1, 2, 3));
    }

    void fehlerBeimDruck()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        const Elemente& ui = *f.ui;
        f.Farbe(200, 100, 0);
        ui.ScrollBarHell->setValue(50);
        // Emptied only after the step to 50, so that the preview already holds the variant and the
        // first failure belongs to the press.
        ui.AnzeigeRGBGruen->TextSetzen(QString());
        QTest::mouseClick(ui.AnzeigeHell, Qt::LeftButton);
        // The nested change fails: slider at 0, the variant stays, no colour change.
        QCOMPARE(f.meldungen, QStringList{QStringLiteral("'' ist kein gültiger Integerwert.")});
        QCOMPARE(ui.ScrollBarHell->value(), 0);
        QCOMPARE(ui.AnzeigeHell->Fuellfarbe(), FarbeBilden(227, 177, 127));
        // The brightness slider is set back before the colour is adopted, so the failure in
        // between leaves the colour sliders untouched.
        QCOMPARE(f.Regler(), QStringLiteral("200/100/0"));
    }

    void fehlerBeimDruckMitReglerInDerMitte()
    {
        // With the slider at 0 the failure comes from the refresh of the
        // first slider that moves; the later sliders keep their places.
        Fenster f;
        QVERIFY(f.Zeigen());
        const Elemente& ui = *f.ui;
        // The brightness slider still stands at 0, so setting it to 0 again signals no change and
        // reads no field; the press gets as far as the colour sliders.
        ui.AnzeigeRGBBlau->TextSetzen(QString());
        QTest::mouseClick(ui.AnzeigeHell, Qt::LeftButton); // white at start
        QCOMPARE(f.meldungen, QStringList{QStringLiteral("'' ist kein gültiger Integerwert.")});
        QCOMPARE(f.Regler(), QStringLiteral("255/0/0"));
        // Red's own field was already written when the refresh failed on the empty blue one, so
        // the colour is left half adopted.
        QCOMPARE(ui.AnzeigeRGBRot->Text(), QStringLiteral("255"));
        QCOMPARE(ui.AnzeigeHell->Fuellfarbe(), clWhite);
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include has to follow
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestHelligkeit)
#include "test_helligkeit.moc"
