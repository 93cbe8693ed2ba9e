// SPDX-License-Identifier: GPL-3.0-or-later
#include "picker/lupe.h"

#include "picker/bildschirm.h"
#include "picker/farbquelle.h"
#include "picker/lupengeometrie.h"

#include <QImage>

#include <utility>

Lupe::Lupe(Bildschirmzugang& schirm, QWidget* parent) : LupenAnzeige(parent), schirm_(schirm)
{}

void Lupe::QuelleSetzen(Farbquelle* quelle)
{
    quelle_ = quelle;
}

void Lupe::Angeschaltet()
{
    // The screen may have changed since the last picking: draw at once
    // on the first tick even if the pointer is where it was.
    zeigerBekannt_ = false;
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
    BildZeigen(std::move(bild), a.kreuz);
    return true;
}
