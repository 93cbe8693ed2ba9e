// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/timage.h"

#include "app/fehlerbehandlung.h"
#include "palette/tshape.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

TImage::TImage(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

// The second press of a double click is no click of its own: the page opens
// once.
void TImage::mouseDoubleClickEvent(QMouseEvent* ereignis)
{
    doppelklick_ = ereignis->button() == Qt::LeftButton;
    QLabel::mouseDoubleClickEvent(ereignis);
}

void TImage::mouseReleaseEvent(QMouseEvent* ereignis)
{
    QLabel::mouseReleaseEvent(ereignis);
    const bool doppelklick = std::exchange(doppelklick_, false);
    if (ereignis->button() == Qt::LeftButton && !doppelklick && rect().contains(ereignis->position().toPoint()))
        Ausfuehren(this, OnClick);
}

void TImage::paintEvent(QPaintEvent* ereignis)
{
    QLabel::paintEvent(ereignis);
    if (!hasFocus())
        return;
    QPainter maler(this);
    FokusMarkeMalen(maler, AufGeraetepixel(maler, rect()));
}
