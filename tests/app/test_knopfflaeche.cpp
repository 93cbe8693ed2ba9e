// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window's style takes a shorter way than Fusion, the pixels must
// be the running Qt release's own Fusion pixels at every size, state and
// scale: the faces of buttons and lists, which it draws from a narrow face
// that Fusion draws, stretched, and the sliders, which in a normal light
// palette skip the edges they get on dark faces. The reference is a Fusion
// of its own, not the window style's base, whose drawing calls back into
// the window style. Each row paints at its own ratio; ctest runs the whole
// table again at the application's ratios 1.5, 2 and 3.
#include "fixture.h"

#include "steuerelemente/fensterstil.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTest>

#include <memory>

namespace {

// Fusion caches whole faces under a key of the option and size, not of the
// style: each drawing starts from an empty cache, so that neither side
// shows what the other drew.
template <class Malen> QImage Bild(QSize groesse, qreal skala, const QColor& grund, Malen malen)
{
    QPixmapCache::clear();
    QImage bild(groesse * skala, QImage::Format_ARGB32_Premultiplied);
    bild.setDevicePixelRatio(skala);
    bild.fill(grund);
    QPainter maler(&bild);
    malen(maler);
    return bild;
}

QImage Flaeche(const QStyle& stil, const QStyleOptionButton& option, qreal skala)
{
    return Bild(
        option.rect.size() + QSize(6, 6), skala, option.palette.color(QPalette::Window),
        [&](QPainter& maler) { stil.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &maler, nullptr); });
}

QImage Liste(const QStyle& stil, const QStyleOptionComboBox& option, qreal skala)
{
    return Bild(option.rect.size() + QSize(6, 6), skala, option.palette.color(QPalette::Window),
                [&](QPainter& maler) { stil.drawComplexControl(QStyle::CC_ComboBox, &option, &maler, nullptr); });
}

QImage Gemalt(QWidget& w, qreal skala)
{
    return Bild(w.size(), skala, Qt::transparent, [&](QPainter& maler) { w.render(&maler); });
}

} // namespace

class TestKnopfflaeche : public QObject {
    Q_OBJECT
    std::unique_ptr<QStyle> fusion_{QStyleFactory::create(QStringLiteral("Fusion"))};

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(fusion_);
        // What the light-palette shortcuts are for.
        const QPalette p = QApplication::palette();
        QVERIFY2(p.color(QPalette::Window).lightness() > p.color(QPalette::WindowText).lightness(),
                 "not a light palette");
    }

    void wieFusion_data()
    {
        QTest::addColumn<QSize>("groesse");
        QTest::addColumn<int>("zustand");
        QTest::addColumn<int>("art");
        QTest::addColumn<qreal>("skala");
        const auto an = QStyle::State_Enabled | QStyle::State_Raised;
        const struct {
            const char* name;
            QStyle::State zustand;
            QStyleOptionButton::ButtonFeatures art;
        } zustaende[] = {
            {"plain", an, {}},
            {"pressed", QStyle::State_Enabled | QStyle::State_Sunken, {}},
            {"hovered", an | QStyle::State_MouseOver, {}},
            {"on", QStyle::State_Enabled | QStyle::State_On, {}},
            {"disabled", QStyle::State_Raised, {}},
            {"default", an, QStyleOptionButton::DefaultButton},
            {"flat", an, QStyleOptionButton::Flat},
        };
        // Besides wide buttons there is a square one and one taller than wide, where little or no
        // width is left to stretch.
        const QSize groessen[] = {{75, 25}, {23, 23}, {19, 30}, {200, 40}};
        // Four scales, seven states and four sizes give 112 rows. The factor 1.5 makes edges fall
        // between whole pixels.
        for (const qreal skala : {1.0, 1.5, 2.0, 3.0})
            for (const auto& z : zustaende)
                for (const QSize& g : groessen)
                    QTest::addRow("%s %dx%d at %g", z.name, g.width(), g.height(), skala)
                        << g << static_cast<int>(z.zustand) << static_cast<int>(z.art) << skala;
    }

    void wieFusion()
    {
        QFETCH(QSize, groesse);
        QFETCH(int, zustand);
        QFETCH(int, art);
        QFETCH(qreal, skala);
        QPushButton knopf;
        BildAbstandSetzen(&knopf);
        QVERIFY(qobject_cast<const QProxyStyle*>(knopf.style()));
        QStyleOptionButton option;
        option.rect = QRect(QPoint(3, 3), groesse);
        option.state = QStyle::State(zustand);
        option.features = QStyleOptionButton::ButtonFeatures(art);
        option.palette = QApplication::palette();
        QCOMPARE(Flaeche(*knopf.style(), option, skala), Flaeche(*fusion_, option, skala));
    }

    // The lists' faces: Fusion draws a list's button face through the
    // window style, which stretches it.
    void listeWieFusion_data()
    {
        QTest::addColumn<QSize>("groesse");
        QTest::addColumn<int>("zustand");
        QTest::addColumn<qreal>("skala");
        const struct {
            const char* name;
            QStyle::State zustand;
        } zustaende[] = {
            {"plain", QStyle::State_Enabled},
            {"hovered", QStyle::State_Enabled | QStyle::State_MouseOver},
            {"open", QStyle::State_Enabled | QStyle::State_On},
            {"disabled", QStyle::State_None},
        };
        // The window's three lists and a narrow one.
        const QSize groessen[] = {{113, 21}, {85, 22}, {85, 21}, {30, 21}};
        for (const qreal skala : {1.0, 1.5, 2.0, 3.0})
            for (const auto& z : zustaende)
                for (const QSize& g : groessen)
                    QTest::addRow("%s %dx%d at %g", z.name, g.width(), g.height(), skala)
                        << g << static_cast<int>(z.zustand) << skala;
    }

    void listeWieFusion()
    {
        QFETCH(QSize, groesse);
        QFETCH(int, zustand);
        QFETCH(qreal, skala);
        TComboBox liste;
        ListeUntenOeffnen(&liste);
        QVERIFY(qobject_cast<const QProxyStyle*>(liste.style()));
        QStyleOptionComboBox option;
        option.rect = QRect(QPoint(3, 3), groesse);
        option.state = QStyle::State(zustand) | QStyle::State_Active;
        option.palette = QApplication::palette();
        option.editable = false;
        option.frame = true;
        option.subControls = QStyle::SC_All;
        option.currentText = QStringLiteral("HTML-Farbwerte");
        QCOMPARE(Liste(*liste.style(), option, skala), Liste(*fusion_, option, skala));
    }

    // The window's sliders without the keyboard focus, at each end and in
    // the middle, against a plain scroll bar that Fusion draws in the same
    // place, state and palette.
    void reglerWieFusion_data()
    {
        QTest::addColumn<QString>("regler");
        QTest::addColumn<int>("stelle"); // 0 start, 1 middle, 2 end
        QTest::addColumn<qreal>("skala");
        const char* stellen[] = {"start", "middle", "end"};
        for (const qreal skala : {1.0, 1.5, 2.0})
            for (const char* regler : {"ScrollBarRot", "ScrollBarGruen", "ScrollBarBlau", "ScrollBarHell"})
                for (int stelle = 0; stelle < 3; ++stelle)
                    QTest::addRow("%s %s at %g", regler, stellen[stelle], skala)
                        << QString::fromLatin1(regler) << stelle << skala;
    }

    void reglerWieFusion()
    {
        QFETCH(QString, regler);
        QFETCH(int, stelle);
        QFETCH(qreal, skala);
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* r = f.form->findChild<TScrollBar*>(regler);
        QVERIFY(r);
        r->PositionSetzen(r->minimum() + (r->maximum() - r->minimum()) * stelle / 2);
        f.ui->AnzeigeHTMLVoll->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(f.ui->AnzeigeHTMLVoll->hasFocus());

        QScrollBar vergleich(Qt::Horizontal, r->parentWidget());
        vergleich.setStyle(fusion_.get());
        vergleich.setRange(r->minimum(), r->maximum());
        vergleich.setSingleStep(r->singleStep());
        vergleich.setPageStep(r->pageStep());
        vergleich.setValue(r->value());
        vergleich.setGeometry(r->geometry());
        QCOMPARE(Gemalt(*r, skala), Gemalt(vergleich, skala));
    }
};

QTEST_MAIN(TestKnopfflaeche)
#include "test_knopfflaeche.moc"
