// SPDX-License-Identifier: GPL-3.0-or-later
#include "picker/bildschirm.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

bool gesetzt = false;

std::unique_ptr<Bildschirm>& Aktiv()
{
    static std::unique_ptr<Bildschirm> bildschirm;
    return bildschirm;
}

} // namespace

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

Bildschirm& AktiverBildschirm()
{
    std::unique_ptr<Bildschirm>& aktiv = Aktiv();
    if (!aktiv)
        aktiv = X11BildschirmOeffnen();
    if (!aktiv)
        aktiv = QtBildschirmOeffnen();
    return *aktiv;
}

void BildschirmSetzen(std::unique_ptr<Bildschirm> bildschirm)
{
    gesetzt = bildschirm != nullptr;
    Aktiv() = std::move(bildschirm);
}

bool BildschirmGesetzt()
{
    return Aktiv() != nullptr && gesetzt;
}

TColor BildschirmFarbe(QPoint punkt)
{
    return AktiverBildschirm().Pixel(punkt);
}
