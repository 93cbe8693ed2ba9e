// SPDX-License-Identifier: GPL-3.0-or-later
// The window's style draws the faces of buttons and lists from a narrow
// face that Fusion draws, stretched: the pixels must be Fusion's own at
// every size, state and scale.
#include "app/fensterstil.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

namespace {

// Draws one button face with the given style. The image is 6 units wider and higher than the
// rectangle, which leaves a border of 3 on each side when the rectangle starts at 3,3, so painting
// beyond the face shows up too.
QImage Flaeche(const QStyle& stil, const QStyleOptionButton& option, qreal skala)
{
    QImage bild((option.rect.size() + QSize(6, 6)) * skala, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so that the painter works in logical units and the face covers
    // skala times as many pixels.
    bild.setDevicePixelRatio(skala);
    // A new QImage holds undefined pixels. Without the fill, two equal faces could still differ
    // around the edge or where the face is transparent.
    bild.fill(option.palette.color(QPalette::Window));
    QPainter maler(&bild);
    stil.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &maler, nullptr);
    return bild;
}

} // namespace

// Each row draws the same option twice, once with the window's style and once with the base style
// it wraps, and compares the two images pixel by pixel. No reference pictures are stored, so the
// expectation moves along with the installed Qt.
class TestKnopfflaeche : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
        // The button exists only to receive the style; the faces are drawn from the option,
        // without a widget.
        BildAbstandSetzen(&knopf);
        const auto* stil = qobject_cast<const QProxyStyle*>(knopf.style());
        // The cast gives null when the button's style is not a proxy style, and then there would
        // be no base style to compare with.
        QVERIFY(stil);
        QStyleOptionButton option;
        option.rect = QRect(QPoint(3, 3), groesse);
        option.state = QStyle::State(zustand);
        option.features = QStyleOptionButton::ButtonFeatures(art);
        option.palette = QApplication::palette();
        const QImage fusion = Flaeche(*stil->baseStyle(), option, skala);
        const QImage fenster = Flaeche(*stil, option, skala);
        QCOMPARE(fenster, fusion);
    }
};

QTEST_MAIN(TestKnopfflaeche)
#include "test_knopfflaeche.moc"
