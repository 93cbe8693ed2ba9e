// SPDX-License-Identifier: GPL-3.0-or-later
// The brightness row: a lighter or darker preview that a press adopts.
#include "app/tform1.h"

#include "app/ansage.h"
#include "steuerelemente/tshape.h"

void TForm1::ScrollBarHellChange()
{
    // Blue first: with more than one field unreadable, the message quotes
    // blue's text (it always has; test_helligkeit holds it).
    const int blau = ZahlLesen(AnzeigeRGBBlau->Text());
    const int gruen = ZahlLesen(AnzeigeRGBGruen->Text());
    const int rot = ZahlLesen(AnzeigeRGBRot->Text());
    AnzeigeHell->FuellfarbeSetzen(
        HelligkeitAendern(FarbeBilden(rot, gruen, blau), ScrollBarHell->Position(), dienste_.systemfarben));
}

void TForm1::AnzeigeHellMouseDown()
{
    const TColor farbe = AnzeigeHell->Fuellfarbe();
    // Back to the middle first: the nested change paints the plain colour.
    ScrollBarHell->PositionSetzen(0);
    ReglerSetzen(farbe);
    Ansagen(this, QStringLiteral("Helligkeit übernommen: ") + AktuelleFarbeAlsText());
}
