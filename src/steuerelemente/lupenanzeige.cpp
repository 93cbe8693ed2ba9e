// SPDX-License-Identifier: GPL-3.0-or-later
#include "steuerelemente/lupenanzeige.h"

#include "steuerelemente/fokusmarke.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <utility>

LupenAnzeige::LupenAnzeige(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LupenAnzeige::AktivSetzen(bool aktiv)
{
    if (aktiv == aktiv_)
        return;
    aktiv_ = aktiv;
    if (aktiv_) {
        Angeschaltet();
        timer_ = new QTimer(this);
        timer_->setInterval(qMax(1, Delay));
        connect(timer_, &QTimer::timeout, this, [this] { Auffrischen(); });
        timer_->start();
        return;
    }
    delete timer_;
    timer_ = nullptr;
    if (!cacheOnDeactivate_) {
        bild_ = QImage();
        update();
    }
}

bool LupenAnzeige::TimerLaeuft() const
{
    return timer_ && timer_->isActive();
}

void LupenAnzeige::BildZeigen(QImage bild, QPoint kreuz)
{
    bild_ = std::move(bild);
    kreuz_ = kreuz;
    update();
}

void LupenAnzeige::paintEvent(QPaintEvent*)
{
    QPainter maler(this);
    InhaltMalen(maler);
    // Black or white at each pixel of the edge, whichever stands out from
    // the image there: seen on any screen content and any desktop palette.
    if (hasFocus())
        FokusMarkeUeberBildMalen(maler, rect(), [this](QPainter& unter) { InhaltMalen(unter); });
}

void LupenAnzeige::InhaltMalen(QPainter& maler)
{
    if (bild_.isNull()) {
        maler.fillRect(rect(), palette().color(QPalette::Button));
        return;
    }
    FlaecheMalen(maler);
    if (Crosshair)
        FadenkreuzMalen(maler);
}

void LupenAnzeige::FlaecheMalen(QPainter& maler)
{
    // Whole pixels, no smoothing: the point is to see single pixels.
    maler.setRenderHint(QPainter::SmoothPixmapTransform, false);
    maler.drawImage(rect(), bild_);
}

void LupenAnzeige::FadenkreuzMalen(QPainter& maler)
{
    const int halb = CrosshairSize / 2;
    maler.setRenderHint(QPainter::Antialiasing, false);
    maler.setPen(QPen(CrosshairColor, 0));
    // Each line CrosshairSize pixels long, both crossing at kreuz_.
    maler.drawLine(kreuz_.x() - halb, kreuz_.y(), kreuz_.x() - halb + CrosshairSize - 1, kreuz_.y());
    maler.drawLine(kreuz_.x(), kreuz_.y() - halb, kreuz_.x(), kreuz_.y() - halb + CrosshairSize - 1);
}

// The magnifier takes every mouse event for itself, as a control with a
// window of its own would: nothing it gets reaches the main window's
// handlers by propagation.
void LupenAnzeige::mousePressEvent(QMouseEvent* ereignis)
{
    ereignis->accept();
    if (OnMouseDown)
        OnMouseDown(ereignis->button());
}

void LupenAnzeige::mouseDoubleClickEvent(QMouseEvent* ereignis)
{
    // Qt delivers the second press of a double click only as this event.
    ereignis->accept();
    if (OnMouseDown)
        OnMouseDown(ereignis->button());
}

void LupenAnzeige::mouseMoveEvent(QMouseEvent* ereignis)
{
    ereignis->accept();
}

void LupenAnzeige::mouseReleaseEvent(QMouseEvent* ereignis)
{
    ereignis->accept();
}
