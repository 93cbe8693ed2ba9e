#include "palette/tshape.h"

#include <QAccessible>
#include <QPainter>

QColor MalFarbe(TColor farbe)
{
    const TColor rgb = SystemfarbeAufloesen(farbe);
    return QColor(RotAnteil(rgb), GruenAnteil(rgb), BlauAnteil(rgb));
}

TShape::TShape(QWidget* parent, TColor fuellung, bool rahmen)
    : QWidget(parent), fuellung_(fuellung), rahmen_(rahmen)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TShape::FuellfarbeSetzen(TColor farbe)
{
    // The same colour again would only cost a repaint.
    if (farbe == fuellung_)
        return;
    fuellung_ = farbe;
    update();
    // Screen readers hear a swatch's colour as its description.
    if (QAccessible::isActive()) {
        QAccessibleEvent ereignis(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&ereignis);
    }
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter maler(this);
    maler.fillRect(rect(), MalFarbe(fuellung_));
    if (rahmen_) {
        maler.setPen(Qt::black);
        maler.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
