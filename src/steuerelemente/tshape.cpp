// SPDX-License-Identifier: GPL-3.0-or-later
#include "steuerelemente/tshape.h"

#include "steuerelemente/fokusmarke.h"
#include "steuerelemente/malen.h"

#include <QAccessible>
#include <QPainter>
#include <QTimer>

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
    const qint64 seitherMs = gemalt_.isValid() ? gemalt_.elapsed() : MalAbstandMs;
    if (seitherMs >= MalAbstandMs) {
        update();
    } else {
        if (!nachholen_) {
            nachholen_ = new QTimer(this);
            nachholen_->setSingleShot(true);
            nachholen_->setTimerType(Qt::PreciseTimer);
            connect(nachholen_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
        }
        if (!nachholen_->isActive())
            nachholen_->start(int(MalAbstandMs - seitherMs));
    }
    // Screen readers hear a swatch's colour as its description.
    if (QAccessible::isActive()) {
        QAccessibleEvent ereignis(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&ereignis);
    }
}

void TShape::paintEvent(QPaintEvent*)
{
    gemalt_.start();
    if (nachholen_)
        nachholen_->stop();
    QPainter maler(this);
    const GeraeteRaster raster = AufGeraetepixel(maler, rect());
    const SystemfarbenQuelle& farben = SystemfarbenVon(this);
    maler.fillRect(raster.aussen, MalFarbe(fuellung_, farben));
    if (rahmen_) {
        const QColor kante = MalFarbe(KantenFarbe(clBlack, farben), farben);
        KastenMalen(maler, raster, kante, kante);
    }
    // Qt repaints a widget when its focus comes and goes. The outline stays
    // as it is, so the ring inside it is a pixel wider: what changes still
    // covers a two-pixel ring's area.
    if (hasFocus()) {
        const QColor fuellung = MalFarbe(fuellung_, farben);
        const QColor marke = MalFarbe(Gegenfarbe(fuellung.red(), fuellung.green(), fuellung.blue()), farben);
        if (rahmen_)
            FokusMarkeMalen(maler, raster, 3, marke, true);
        else
            FokusMarkeMalen(maler, raster, 2, marke);
    }
}
