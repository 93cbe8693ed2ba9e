// SPDX-License-Identifier: GPL-3.0-or-later
// Colour entry: the HTML field, the colour list and the colour dialog. Each
// ends by setting the sliders; the synchronisation does the rest.
#include "app/tform1.h"

#include "steuerelemente/tshape.h"

#include <QAbstractItemView>

void TForm1::NotationsfeldKeyPress(const Notation& art, QChar& zeichen)
{
    if (!art.zeichenErlaubt(zeichen))
        zeichen = QChar(0);
}

// Writing the sliders rewrites this field and runs this handler nested; the
// nested run reads the colour the sliders already have, so the cycle ends.
void TForm1::NotationsfeldChange(const Notation& art)
{
    TLabeledEdit* feld = Notationsfeld(art);
    ReglerSetzen(art.lesen(feld->Text(), AnzeigeFarbe->Fuellfarbe()));
    if (feld->Text().size() == art.laenge)
        feld->selectAll();
}

void TForm1::ColorBox1Change()
{
    ReglerSetzen(SystemfarbeAufloesen(ColorBox1->Selected(), dienste_.systemfarben));
}

void TForm1::ColorBox1DropDown()
{
    ColorBox1->view()->setMinimumWidth(200);
}

void TForm1::OeffnenWindowsDialogClick()
{
    if (!ColorDialog1) {
        ColorDialog1 = new TColorDialog(this);
        ColorDialog1->setObjectName(QStringLiteral("ColorDialog1"));
    }
    ColorDialog1->Color = AnzeigeFarbe->Fuellfarbe();
    if (ColorDialog1->Execute())
        AnzeigeFarbe->FuellfarbeSetzen(ColorDialog1->Color);
    ReglerSetzen(ColorDialog1->Color);
}
