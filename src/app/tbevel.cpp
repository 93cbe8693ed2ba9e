// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tbevel.h"

#include "app/fehlerbehandlung.h"

#include "palette/tshape.h"

#include <QPainter>

TBevel::TBevel(Stil stil, QWidget* parent) : QWidget(parent), stil_(stil)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::paintEvent(QPaintEvent*)
{
    QPainter maler(this);
    const QColor hell = MalFarbe(clBtnHighlight);
    const QColor dunkel = MalFarbe(clBtnShadow);
    const bool erhaben = stil_ == Stil::Erhaben;
    KastenMalen(maler, AufGeraetepixel(maler, rect()), erhaben ? hell : dunkel, erhaben ? dunkel : hell);
}
