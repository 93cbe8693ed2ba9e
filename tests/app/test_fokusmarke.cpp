// SPDX-License-Identifier: GPL-3.0-or-later
// The focus mark on the sliders: drawn in the thumb while the slider has the
// keyboard focus, and otherwise the slider looks exactly as a plain one. And
// every Tab stop's mark at the window's scale (ctest runs this at 100 % to
// 200 %): on whole device pixels, so that none of it is lost between them.
#include "fixture.h"

#include "steuerelemente/malen.h"
#include "steuerelemente/tshape.h"

#include <QStyleOptionSlider>

#include <cmath>

namespace {

// Looks the slider up by object name among the form's descendants, so the data rows can name it as
// text. The result is null when no TScrollBar has that name, so it must be checked before use.
TScrollBar* Regler(TForm1& form, const QString& name)
{
    return form.findChild<TScrollBar*>(name);
}

// A plain Qt scroll bar in the same place and state: the look without mark.
QImage OhneMarke(const QScrollBar& regler)
{
    // Sharing the parent gives the copy the same inherited palette, font and style. It never gets
    // the focus, and grab() renders it without its being shown.
    QScrollBar vergleich(Qt::Horizontal, regler.parentWidget());
    // The range has to come before the value: a new scroll bar runs from 0 to 99, so a value of
    // 255 set first would be cut to 99 and the thumb would sit elsewhere.
    vergleich.setRange(regler.minimum(), regler.maximum());
    vergleich.setPageStep(regler.pageStep());
    vergleich.setValue(regler.value());
    vergleich.setGeometry(regler.geometry());
    return vergleich.grab().toImage();
}

QRect Griff(const QScrollBar& regler);

// Rebuilds by hand the option that a scroll bar fills in for its own painting, since
// initStyleOption is protected, then asks the slider's own style where the thumb lies.
QRect Griff(const QScrollBar& regler)
{
    QStyleOptionSlider option;
    option.initFrom(&regler);
    option.orientation = Qt::Horizontal;
    // initFrom takes over only general widget state such as enabled and focus, so the orientation
    // has to be added to the state flags here.
    option.state |= QStyle::State_Horizontal;
    option.minimum = regler.minimum();
    option.maximum = regler.maximum();
    option.sliderPosition = option.sliderValue = regler.value();
    option.singleStep = regler.singleStep();
    option.pageStep = regler.pageStep();
    return regler.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &regler);
}

// The smallest rectangle holding every pixel where the images differ.
QRect Unterschied(const QImage& a, const QImage& b)
{
    // Starts as a null rectangle, which |= replaces with the first differing pixel. Equal images
    // therefore give an empty result. The loops follow the size of a, so b must be at least as
    // large.
    QRect bereich;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                bereich |= QRect(x, y, 1, 1);
    return bereich;
}

} // namespace

class TestFokusmarke : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows put the thumb at the start, middle and end of a colour slider. The fourth uses a
    // range that begins below zero: -40 within -100 to 100 lies 30 percent along.
    void markeNurMitFokus_data()
    {
        QTest::addColumn<QString>("regler");
        QTest::addColumn<int>("stellung");
        QTest::newRow("rot am Anfang") << "ScrollBarRot" << 0;
        QTest::newRow("grün in der Mitte") << "ScrollBarGruen" << 128;
        QTest::newRow("blau am Ende") << "ScrollBarBlau" << 255;
        QTest::newRow("Helligkeit") << "ScrollBarHell" << -40;
    }

    void markeNurMitFokus()
    {
        QFETCH(QString, regler);
        QFETCH(int, stellung);
        Fenster f;
        QVERIFY(f.Zeigen());
        TScrollBar* r = Regler(*f.form, regler);
        QVERIFY(r);
        r->PositionSetzen(stellung);

        r->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(r->hasFocus());
        const QImage mit = r->grab().toImage();
        f.ui->AnzeigeHTMLVoll->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(!r->hasFocus());
        const QImage ohne = r->grab().toImage();

        QCOMPARE(ohne, OhneMarke(*r));
        const QRect marke = Unterschied(mit, ohne);
        QVERIFY2(!marke.isEmpty(), "no focus mark drawn");
        const QRect griff = Griff(*r);
        QVERIFY2(griff.contains(marke),
                 qPrintable(QStringLiteral("mark %1,%2 %3x%4 outside the thumb")
                                .arg(marke.x())
                                .arg(marke.y())
                                .arg(marke.width())
                                .arg(marke.height())));
        // A frame around the thumb's middle, not a fill over it.
        QVERIFY(marke.width() >= griff.width() / 2);
        QCOMPARE(mit.pixel(marke.center()), ohne.pixel(marke.center()));
    }

    // The pixels of a stop that change with the focus at 3:1 or more cover a
    // two-pixel ring's area of the stop (of a slider's thumb) at the scale
    // the window is shown at.
    void markeAufGeraetepixeln_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<TColor>("fuellung"); // a swatch's colour, or -1
        for (const char* name : {"ScrollBarGruen", "ScrollBarHell", "AnzeigeRGBBlau", "AnzeigeHell", "JvZoom1",
                                 "ComboBox1", "AnzeigeHTMLVoll", "ZwischenablageEnde", "Image1",
                                 "OeffnenWindowsDialog", "ColorBox1", "PalAuswahl", "Button1"})
            QTest::newRow(name) << name << TColor(-1);
        QTest::newRow("CFarbe1 schwarz") << "CFarbe1" << clBlack;
        QTest::newRow("CFarbe1 weiß") << "CFarbe1" << clWhite;
        QTest::newRow("CFarbe1 grau") << "CFarbe1" << FarbeBilden(0x76, 0x76, 0x76);
    }

    void markeAufGeraetepixeln()
    {
        QFETCH(QString, element);
        QFETCH(TColor, fuellung);
        Fenster f;
        QVERIFY(f.Zeigen());
        QWidget* ziel = f.form->findChild<QWidget*>(element);
        QVERIFY(ziel);
        if (auto* form = qobject_cast<TShape*>(ziel))
            form->FuellfarbeSetzen(fuellung);
        f.ui->ScrollBarRot->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(f.ui->ScrollBarRot->hasFocus());
        const QImage ohne = f.form->grab().toImage();
        ziel->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(ziel->hasFocus());
        const QImage mit = f.form->grab().toImage();
        const qreal s = mit.devicePixelRatio();
        // In the window's pixels; a swatch sits on a palette page.
        QRect teil(ziel->mapTo(f.form.get(), QPoint(0, 0)), ziel->size());
        if (auto* regler = qobject_cast<QScrollBar*>(ziel))
            teil = Griff(*regler).translated(teil.topLeft());
        // In device pixels, every one the part touches.
        const QRectF geraet(QPointF(teil.topLeft()) * s, QSizeF(teil.size()) * s);
        const QRect r = geraet.toAlignedRect() & mit.rect();
        int geaendert = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                geaendert += Kontrastverhaeltnis(Pixelfarbe(ohne.pixel(x, y)), Pixelfarbe(mit.pixel(x, y))) >= 3.0;
        const double d = 2 * s;
        const double noetig =
            geraet.width() * geraet.height() - (geraet.width() - 2 * d) * (geraet.height() - 2 * d);
        const QString zahlen = QStringLiteral("%1 at %2: %3 of %4").arg(element).arg(s).arg(geaendert).arg(noetig);
        qInfo("%s", qPrintable(zahlen));
        QVERIFY2(geaendert >= noetig, qPrintable(zahlen));
    }

    void startfokusZeigtMarke()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        QTRY_VERIFY(f.ui->ScrollBarRot->hasFocus());
        QVERIFY(f.ui->ScrollBarRot->grab().toImage() != OhneMarke(*f.ui->ScrollBarRot));
        QCOMPARE(f.ui->ScrollBarGruen->grab().toImage(), OhneMarke(*f.ui->ScrollBarGruen));
    }

    void keineMarkeImInaktivenFenster()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        QTRY_VERIFY(f.ui->ScrollBarRot->hasFocus());
        QWidget anderes;
        anderes.resize(50, 50);
        anderes.show();
        anderes.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&anderes));
        QCOMPARE(f.ui->ScrollBarRot->grab().toImage(), OhneMarke(*f.ui->ScrollBarRot));
        // Back in the window, the focus and its mark return to the slider.
        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        QTRY_VERIFY(f.ui->ScrollBarRot->hasFocus());
        QVERIFY(f.ui->ScrollBarRot->grab().toImage() != OhneMarke(*f.ui->ScrollBarRot));
    }
};

QTEST_MAIN(TestFokusmarke)
#include "test_fokusmarke.moc"
