// SPDX-License-Identifier: GPL-3.0-or-later
// The focus mark on the sliders: drawn in the thumb while the slider has the
// keyboard focus, and otherwise the slider looks exactly as a plain one.
#include "fixture.h"

#include <QStyleOptionSlider>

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
        // Set before either grab, so the thumb stands in the same place in both images.
        r->PositionSetzen(stellung);

        r->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(r->hasFocus());
        const QImage mit = r->grab().toImage();
        // The focus moves to another field of the same window, so the window stays active and the
        // focus is the one thing that changes between the two images.
        f.form->AnzeigeHTMLVoll->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(!r->hasFocus());
        const QImage ohne = r->grab().toImage();

        // This has to hold first: once the unfocused slider equals the plain one, whatever differs
        // between mit and ohne is the mark alone.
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

    void startfokusZeigtMarke()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        // No setFocus call comes before this, so it checks the focus the window sets by itself.
        // The green slider below serves as the unfocused counterpart.
        QTRY_VERIFY(f.form->ScrollBarRot->hasFocus());
        QVERIFY(f.form->ScrollBarRot->grab().toImage() != OhneMarke(*f.form->ScrollBarRot));
        QCOMPARE(f.form->ScrollBarGruen->grab().toImage(), OhneMarke(*f.form->ScrollBarGruen));
    }

    void keineMarkeImInaktivenFenster()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        QTRY_VERIFY(f.form->ScrollBarRot->hasFocus());
        // Without a parent this widget is a window of its own, so activating it makes the form
        // inactive without moving the focus inside the form.
        QWidget anderes;
        anderes.resize(50, 50);
        anderes.show();
        anderes.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&anderes));
        QCOMPARE(f.form->ScrollBarRot->grab().toImage(), OhneMarke(*f.form->ScrollBarRot));
        // Back in the window, the focus and its mark return to the slider.
        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        QTRY_VERIFY(f.form->ScrollBarRot->hasFocus());
        QVERIFY(f.form->ScrollBarRot->grab().toImage() != OhneMarke(*f.form->ScrollBarRot));
    }
};

QTEST_MAIN(TestFokusmarke)
#include "test_fokusmarke.moc"
