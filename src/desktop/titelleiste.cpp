// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/titelleiste.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

Titelleiste::Titelleiste(QWidget* fenster) : QWidget(fenster)
{
    setObjectName(QStringLiteral("Titelleiste"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Titelleiste::changeEvent(QEvent* ereignis)
{
    if (ereignis->type() == QEvent::ActivationChange || ereignis->type() == QEvent::WindowTitleChange)
        update();
    QWidget::changeEvent(ereignis);
}

QRect Titelleiste::Schliessen() const
{
    return QRect(width() - Hoehe, 0, Hoehe, Hoehe);
}

QRect Titelleiste::Minimieren() const
{
    return Schliessen().translated(-Hoehe, 0);
}

void Titelleiste::paintEvent(QPaintEvent*)
{
    QPainter maler(this);
    const bool aktiv = window()->isActiveWindow();
    const QPalette::ColorGroup gruppe = aktiv ? QPalette::Active : QPalette::Inactive;
    maler.fillRect(rect(), palette().color(gruppe, QPalette::Highlight));
    maler.setPen(palette().color(gruppe, QPalette::HighlightedText));
    QFont schrift = font();
    schrift.setBold(true);
    maler.setFont(schrift);
    const QRect text = rect().adjusted(6, 0, -2 * Hoehe, 0);
    maler.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                   maler.fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, text.width()));
    KnopfZeichnen(maler, Minimieren(), false);
    KnopfZeichnen(maler, Schliessen(), true);
}

void Titelleiste::KnopfZeichnen(QPainter& maler, const QRect& feld, bool schliessen) const
{
    const QRect zeichen = feld.adjusted(8, 8, -8, -8);
    QPen stift(maler.pen().color(), 2);
    maler.setPen(stift);
    maler.setRenderHint(QPainter::Antialiasing, schliessen);
    if (schliessen) {
        maler.drawLine(zeichen.topLeft(), zeichen.bottomRight() + QPoint(1, 1));
        maler.drawLine(zeichen.bottomLeft() + QPoint(0, 1), zeichen.topRight() + QPoint(1, 0));
    } else {
        maler.drawLine(zeichen.bottomLeft(), zeichen.bottomRight());
    }
}

void Titelleiste::mousePressEvent(QMouseEvent* ereignis)
{
    gedrueckt_ = {};
    if (ereignis->button() != Qt::LeftButton)
        return;
    const QPoint ort = ereignis->position().toPoint();
    if (Schliessen().contains(ort) || Minimieren().contains(ort)) {
        gedrueckt_ = Schliessen().contains(ort) ? Schliessen() : Minimieren();
        return;
    }
    // A double click's second press moves too: nothing maximises.
    if (QWindow* fenster = window()->windowHandle())
        fenster->startSystemMove();
}

void Titelleiste::mouseReleaseEvent(QMouseEvent* ereignis)
{
    const QRect knopf = gedrueckt_;
    gedrueckt_ = {};
    if (ereignis->button() != Qt::LeftButton || !knopf.contains(ereignis->position().toPoint()))
        return;
    if (knopf == Schliessen())
        window()->close();
    else
        window()->showMinimized();
}
