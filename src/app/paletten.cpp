// SPDX-License-Identifier: GPL-3.0-or-later
// The palette pages, drag and drop between swatches, and the palette file.
#include "app/tform1.h"

#include "app/ansage.h"
#include "app/barrierefreiheit.h"
#include "palette/palettendatei.h"
#include "palette/ziehen.h"
#include "steuerelemente/fehlerbehandlung.h"
#include "steuerelemente/tshape.h"

#include <QAccessible>
#include <QStackedWidget>

void TForm1::ZiehenEinrichten()
{
    // The handlers run through the default error handler: the drag machinery
    // sits inside Qt's event delivery, where no exception may pass.
    Ziehen = new Ziehsteuerung(
        [this](QWidget* ziel, QWidget* quelle) {
            bool nimmt = false;
            Ausfuehren(ziel, [&] { nimmt = DragOver(ziel, quelle); });
            return nimmt;
        },
        [this](QWidget* ziel, QWidget* quelle) { Ausfuehren(ziel, [&] { DragDrop(ziel, quelle); }); }, this);
    Ziehen->Teilnehmen(AnzeigeFarbe);
    for (TShape* feld : CFarbe)
        Ziehen->Teilnehmen(feld);
}

void TForm1::PalAuswahlChange()
{
    const int index = PalAuswahl->currentIndex();
    if (index >= 0 && index < static_cast<int>(Pal.size()))
        Farbpaletten->setCurrentWidget(Pal[index]);
}

bool TForm1::DragOver(QWidget*, QWidget* quelle)
{
    return qobject_cast<TShape*>(quelle) != nullptr;
}

void TForm1::DragDrop(QWidget* sender, QWidget* quelle)
{
    auto* ziel = qobject_cast<TShape*>(sender);
    auto* herkunft = qobject_cast<TShape*>(quelle);
    if (!ziel || !herkunft)
        return;
    ziel->FuellfarbeSetzen(herkunft->Fuellfarbe());
    ReglerSetzen(herkunft->Fuellfarbe());
    AblageAnsagen(ziel, herkunft);
}

void TForm1::AblageAnsagen(TShape* ziel, TShape* herkunft)
{
    // A click (a drop onto itself) on the preview changes nothing; onto the
    // preview, or a click on a swatch, the sliders take the colour.
    if (ziel == herkunft && ziel == AnzeigeFarbe)
        return;
    if (ziel == AnzeigeFarbe || ziel == herkunft) {
        Ansagen(this, QStringLiteral("Farbe übernommen: ") + AktuelleFarbeAlsText());
        return;
    }
    // The swatch as the reader names it: "Palette 1, Farbe 3".
    const QString feld = QAccessible::queryAccessibleInterface(ziel)->text(QAccessible::Name);
    Ansagen(this, QStringLiteral("%1: %2 abgelegt").arg(feld, FarbeAlsText(*ziel)));
}

void TForm1::FarbeUebernehmen(TShape* feld)
{
    Ziehen->Fallenlassen(AnzeigeFarbe, feld);
}

void TForm1::FarbeAblegen(TShape* feld)
{
    Ziehen->Fallenlassen(feld, AnzeigeFarbe);
}

void TForm1::CFarbenLaden()
{
    const Palette farben = PalettenDateiLaden(dienste_.palettenOrte().lesen);
    for (std::size_t i = 0; i < farben.size(); ++i)
        CFarbe[i]->FuellfarbeSetzen(farben[i]);
}

void TForm1::CFarbenSpeichern()
{
    Palette farben{};
    for (std::size_t i = 0; i < farben.size(); ++i)
        farben[i] = CFarbe[i]->Fuellfarbe();
    PalettenDateiSpeichern(dienste_.palettenOrte(), farben);
    Ansagen(this, QStringLiteral("Gespeichert"));
}
