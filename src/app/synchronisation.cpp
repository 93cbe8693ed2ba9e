// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps sliders, number fields, swatches and notations in step. Every read
// goes to the controls afresh: a nested refresh may have rewritten them.
#include "app/tform1.h"

#include "steuerelemente/tshape.h"

#include <QComboBox>

void TForm1::ReglerSetzen(TColor farbe)
{
    ScrollBarRot->PositionSetzen(RotAnteil(farbe));
    ScrollBarGruen->PositionSetzen(GruenAnteil(farbe));
    ScrollBarBlau->PositionSetzen(BlauAnteil(farbe));
}

void TForm1::ScrollRot()
{
    AnzeigeRGBRot->TextSetzen(QString::number(ScrollBarRot->Position()));
    AnzeigenAktualisieren();
}

void TForm1::ScrollGruen()
{
    AnzeigeRGBGruen->TextSetzen(QString::number(ScrollBarGruen->Position()));
    AnzeigenAktualisieren();
}

void TForm1::ScrollBlau()
{
    AnzeigeRGBBlau->TextSetzen(QString::number(ScrollBarBlau->Position()));
    AnzeigenAktualisieren();
}

void TForm1::AnzeigenAktualisieren()
{
    {
        const int rot = ZahlLesen(AnzeigeRGBRot->Text());
        const int gruen = ZahlLesen(AnzeigeRGBGruen->Text());
        const int blau = ZahlLesen(AnzeigeRGBBlau->Text());
        // May run the HTML field's handler, which may set the sliders again.
        AnzeigeHTMLVoll->TextSetzen(HTMLWertBilden(rot, gruen, blau));
    }
    AnzeigeRGBVoll->TextSetzen(
        RGBWertBilden(AnzeigeRGBRot->Text(), AnzeigeRGBGruen->Text(), AnzeigeRGBBlau->Text()));
    // Qt paints double-buffered already.
    const int blau = ZahlLesen(AnzeigeRGBBlau->Text());
    const int gruen = ZahlLesen(AnzeigeRGBGruen->Text());
    const int rot = ZahlLesen(AnzeigeRGBRot->Text());
    AnzeigeFarbe->FuellfarbeSetzen(FarbeBilden(rot, gruen, blau));
    AnzeigeHell->FuellfarbeSetzen(AnzeigeFarbe->Fuellfarbe());
    ColorBox1->NoneColorColorSetzen(AnzeigeFarbe->Fuellfarbe());
    AnzeigeTColor->TextSetzen(TColorWertBilden(AnzeigeFarbe->Fuellfarbe()));
}

void TForm1::RGBWertumwandlung()
{
    // All three are read before any slider moves, so a failure changes nothing.
    const int rot = qBound(0, ZahlLesen(AnzeigeRGBRot->Text()), 255);
    const int gruen = qBound(0, ZahlLesen(AnzeigeRGBGruen->Text()), 255);
    const int blau = qBound(0, ZahlLesen(AnzeigeRGBBlau->Text()), 255);
    ScrollBarRot->PositionSetzen(rot);
    ScrollBarGruen->PositionSetzen(gruen);
    ScrollBarBlau->PositionSetzen(blau);
}

void TForm1::ComboBox1Change()
{
    AnzeigeRGBVoll->setVisible(false);
    AnzeigeHTMLVoll->setVisible(false);
    AnzeigeTColor->setVisible(false);
    switch (ComboBox1->currentIndex()) {
    case 0: AnzeigeHTMLVoll->setVisible(true); break;
    case 1: AnzeigeRGBVoll->setVisible(true); break;
    default: AnzeigeTColor->setVisible(true); break;
    }
}
