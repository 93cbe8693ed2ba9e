#include "picker/lupe.h"

#include <QPainter>

Lupe::Lupe(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Lupe::paintEvent(QPaintEvent*)
{
    QPainter maler(this);
    maler.fillRect(rect(), palette().color(QPalette::Button));
}
