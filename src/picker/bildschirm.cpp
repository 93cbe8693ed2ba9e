// SPDX-License-Identifier: GPL-3.0-or-later
#include "picker/bildschirm.h"

#include <QCursor>
#include <QGuiApplication>

// Supplies the default pointer move and one-pixel read, and opens a screen at first use, trying
// X11 before Qt.
void Bildschirm::ZeigerSetzen(QPoint punkt)
{
    QCursor::setPos(punkt);
}

TColor Bildschirm::Pixel(QPoint punkt)
{
    const QImage bild = Bereich(QRect(punkt, QSize(1, 1)));
    if (bild.isNull())
        return CLR_INVALID;
    const QRgb p = bild.pixel(0, 0);
    return FarbeBilden(qRed(p), qGreen(p), qBlue(p));
}

// schirm_ is declared before eigener_, so the test sees the pointer already moved in; a screen
// opened later leaves eigener_ false.
Bildschirmzugang::Bildschirmzugang(std::unique_ptr<Bildschirm> eigener)
    : schirm_(std::move(eigener)), eigener_(schirm_ != nullptr)
{}

Bildschirm& Bildschirmzugang::Schirm()
{
    if (!schirm_)
        schirm_ = X11BildschirmOeffnen();
    if (!schirm_)
        schirm_ = QtBildschirmOeffnen();
    return *schirm_;
}
