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
    // The HTML field's write may run its handler, which may set the sliders
    // again and so refresh everything nested.
    NotationenSchreiben(NotationsZeitpunkt::VorDerVorschau);
    // Qt paints double-buffered already.
    // Read again, since a nested refresh may have rewritten the fields.
    // These reads cannot fail: each field held a number at the HTML row's
    // read, and since then only the sliders' handlers wrote numbers into
    // them; so their order, blue first as in the brightness row, reports
    // nothing.
    const int blau = ZahlLesen(AnzeigeRGBBlau->Text());
    const int gruen = ZahlLesen(AnzeigeRGBGruen->Text());
    const int rot = ZahlLesen(AnzeigeRGBRot->Text());
    AnzeigeFarbe->FuellfarbeSetzen(FarbeBilden(rot, gruen, blau));
    AnzeigeHell->FuellfarbeSetzen(AnzeigeFarbe->Fuellfarbe());
    ColorBox1->NoneColorColorSetzen(AnzeigeFarbe->Fuellfarbe());
    NotationenSchreiben(NotationsZeitpunkt::NachDerVorschau);
}

void TForm1::NotationenSchreiben(NotationsZeitpunkt zeitpunkt)
{
    for (const Notation& art : Notationen) {
        if (art.zeitpunkt != zeitpunkt)
            continue;
        // Read for each row: the row before may have run a nested refresh.
        const NotationsEingabe eingabe{AnzeigeRGBRot->Text(), AnzeigeRGBGruen->Text(), AnzeigeRGBBlau->Text(),
                                       AnzeigeFarbe->Fuellfarbe()};
        Notationsfeld(art)->TextSetzen(art.schreiben(eingabe));
    }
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
    const Notation& gezeigt = NotationAn(ComboBox1->currentIndex());
    for (TLabeledEdit* feld : Notationsfelder)
        feld->setVisible(false);
    Notationsfeld(gezeigt)->setVisible(true);
}
