// SPDX-License-Identifier: GPL-3.0-or-later
#include "steuerelemente/tbevel.h"

#include "desktop/kontrast.h"
#include "steuerelemente/malen.h"

#include <QPainter>

TBevel::TBevel(Stil stil, QWidget* parent) : QWidget(parent), stil_(stil)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::paintEvent(QPaintEvent*)
{
    QPainter maler(this);
    const SystemfarbenQuelle& farben = SystemfarbenVon(this);
    const TColor dunkel = KantenFarbe(clBtnShadow, farben);
    // Where the shadow had to turn lighter than the face, the highlight
    // stands further off, so that the relief still reads.
    const bool umgekehrt = Leuchtdichte(dunkel) > Leuchtdichte(clBtnFace, farben);
    TColor hell = KantenFarbe(clBtnHighlight, farben, umgekehrt ? 4.5 : 3.0);
    // A high-contrast palette's highlight is its ground: a white swatch in a
    // sunken frame would lose its lower and right edges there.
    if (FensterKontrast() != Kontrastart::Normal && Kontrastverhaeltnis(hell, clBtnFace, farben) < 3.0)
        hell = dunkel;
    const bool erhaben = stil_ == Stil::Erhaben;
    KastenMalen(maler, AufGeraetepixel(maler, rect()), MalFarbe(erhaben ? hell : dunkel, farben),
                MalFarbe(erhaben ? dunkel : hell, farben));
}
