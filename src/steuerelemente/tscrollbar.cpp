// SPDX-License-Identifier: GPL-3.0-or-later
#include "steuerelemente/tscrollbar.h"

#include "desktop/kontrast.h"
#include "steuerelemente/fehlerbehandlung.h"
#include "steuerelemente/fensterstil.h"
#include "steuerelemente/fokusmarke.h"
#include "steuerelemente/malen.h"

#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionSlider>

TScrollBar::TScrollBar(int min, int max, int kleinerSchritt, int grosserSchritt, QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent)
{
    setRange(min, max);
    setSingleStep(kleinerSchritt);
    setPageStep(grosserSchritt);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Program writes block signals, so whatever arrives here is the user's.
    connect(this, &QScrollBar::valueChanged, this, [this] { Ausfuehren(this, OnChange); });
}

void TScrollBar::keyPressEvent(QKeyEvent* ereignis)
{
    // As a desktop scroll bar: Left, Up and Page Up step down; Right, Down and
    // Page Down step up; Home and End go to the ends.
    SliderAction aktion = SliderNoAction;
    switch (ereignis->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: aktion = SliderSingleStepSub; break;
    case Qt::Key_Right:
    case Qt::Key_Down: aktion = SliderSingleStepAdd; break;
    case Qt::Key_PageUp: aktion = SliderPageStepSub; break;
    case Qt::Key_PageDown: aktion = SliderPageStepAdd; break;
    case Qt::Key_Home: aktion = SliderToMinimum; break;
    case Qt::Key_End: aktion = SliderToMaximum; break;
    default: QScrollBar::keyPressEvent(ereignis); return;
    }
    triggerAction(aktion);
    ereignis->accept();
}

void TScrollBar::PositionSetzen(int wert)
{
    wert = qBound(minimum(), wert, maximum());
    if (wert == value())
        return;
    {
        const QSignalBlocker sperre(this);
        setValue(wert);
    }
    if (OnChange)
        OnChange();
}

void TScrollBar::paintEvent(QPaintEvent* ereignis)
{
    QScrollBar::paintEvent(ereignis);
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect griff = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    // The thumb and the arrow buttons keep their bounds on a dark face too;
    // in a high-contrast palette so does the track, which Fusion draws in a
    // shade of the face there.
    const SystemfarbenQuelle& farben = SystemfarbenVon(this);
    if (SteuerkantenZeigen(farben)) {
        QPainter maler(this);
        if (FensterKontrast() != Kontrastart::Normal)
            SteuerkanteMalen(maler, rect(), farben);
        for (const QRect& r :
             {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, this),
              style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, this), griff}) {
            if (r.isValid())
                SteuerkanteMalen(maler, r, farben);
        }
    }
    // Fusion marks no focus on a scroll bar. Qt repaints the widget when the
    // focus comes and goes, so the mark needs no timer of its own.
    if (!hasFocus())
        return;
    // A frame inside the thumb's outline in the text colour, three pixels
    // wide: a two-pixel ring's area of the thumb even though the outline
    // itself stays.
    QPainter maler(this);
    const GeraeteRaster raster = AufGeraetepixel(maler, griff);
    FokusMarkeMalen(maler, raster, 3, palette().color(QPalette::ButtonText), true);
}
