// SPDX-License-Identifier: GPL-3.0-or-later
#include "picker/lupe.h"

#include "picker/bildschirm.h"
#include "picker/farbquelle.h"
#include "picker/fokusring.h"
#include "picker/lupengeometrie.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

Lupe::Lupe(Bildschirmzugang& schirm, QWidget* parent) : QWidget(parent), schirm_(schirm)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Lupe::AktivSetzen(bool aktiv)
{
    if (aktiv == aktiv_)
        return;
    aktiv_ = aktiv;
    if (aktiv_) {
        // The screen may have changed since the last picking: draw at once
        // on the first tick even if the pointer is where it was.
        zeigerBekannt_ = false;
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

void Lupe::QuelleSetzen(Farbquelle* quelle)
{
    quelle_ = quelle;
}

bool Lupe::TimerLaeuft() const
{
    return timer_ && timer_->isActive();
}

bool Lupe::Auffrischen()
{
    Bildschirm* gelesen = quelle_ ? quelle_->Schirm() : nullptr;
    Bildschirm& schirm = gelesen ? *gelesen : schirm_.Schirm();
    const QPoint zeiger = schirm.Zeiger();
    if (zeigerBekannt_ && zeiger == letzterZeiger_)
        return false;
    letzterZeiger_ = zeiger;
    zeigerBekannt_ = true;
    const LupenAusschnitt a = LupenAusschnittBerechnen(size(), ZoomLevel, zeiger, schirm.MonitorUm(zeiger));
    QImage bild = schirm.Bereich(a.bereich);
    if (bild.isNull()) {
        // Tried again at the next tick: a copy may still be on its way.
        zeigerBekannt_ = false;
        // An unreadable area shows black rather than an image of another place.
        bild = QImage(a.bereich.size(), QImage::Format_RGB32);
        bild.fill(Qt::black);
    }
    bild_ = std::move(bild);
    kreuz_ = a.kreuz;
    update();
    return true;
}

void Lupe::paintEvent(QPaintEvent*)
{
    QPainter maler(this);
    InhaltMalen(maler);
    // Black or white at each pixel of the edge, whichever stands out from
    // the image there: seen on any screen content and any desktop palette.
    if (hasFocus())
        FokusringMalen(maler, rect(), [this](QPainter& unter) { InhaltMalen(unter); });
}

void Lupe::InhaltMalen(QPainter& maler)
{
    if (bild_.isNull()) {
        maler.fillRect(rect(), palette().color(QPalette::Button));
        return;
    }
    FlaecheMalen(maler);
    if (Crosshair)
        FadenkreuzMalen(maler);
}

void Lupe::FlaecheMalen(QPainter& maler)
{
    // Whole pixels, no smoothing: the point is to see single pixels.
    maler.setRenderHint(QPainter::SmoothPixmapTransform, false);
    maler.drawImage(rect(), bild_);
}

void Lupe::FadenkreuzMalen(QPainter& maler)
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
void Lupe::mousePressEvent(QMouseEvent* ereignis)
{
    ereignis->accept();
    if (OnMouseDown)
        OnMouseDown(ereignis->button());
}

void Lupe::mouseDoubleClickEvent(QMouseEvent* ereignis)
{
    // Qt delivers the second press of a double click only as this event.
    ereignis->accept();
    if (OnMouseDown)
        OnMouseDown(ereignis->button());
}

void Lupe::mouseMoveEvent(QMouseEvent* ereignis)
{
    ereignis->accept();
}

void Lupe::mouseReleaseEvent(QMouseEvent* ereignis)
{
    ereignis->accept();
}
