// SPDX-License-Identifier: GPL-3.0-or-later
#include "steuerelemente/timage.h"

#include "steuerelemente/fehlerbehandlung.h"
#include "steuerelemente/fokusmarke.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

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
    // What the label shows: its picture over the window's face, which the
    // picture's rounded corners let through.
    FokusMarkeUeberBildMalen(maler, rect(), [this](QPainter& unter) {
        const QWidget* grund = parentWidget() ? parentWidget() : this;
        unter.fillRect(rect(), grund->palette().color(grund->backgroundRole()));
        style()->drawItemPixmap(&unter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()),
                                pixmap());
    });
}
