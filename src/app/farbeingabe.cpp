// SPDX-License-Identifier: GPL-3.0-or-later
// Colour entry: the HTML field, the colour list and the colour dialog. Each
// ends by setting the sliders; the synchronisation does the rest.
#include "app/tform1.h"

#include "palette/tshape.h"

#include <QAbstractItemView>

namespace {

bool ImHTMLFeldErlaubt(QChar zeichen)
{
    const char16_t z = zeichen.unicode();
    return z == 8 || z == u'#' || (z >= u'0' && z <= u'9') || (z >= u'A' && z <= u'F') || (z >= u'a' && z <= u'f');
}

} // namespace

void TForm1::AnzeigeHTMLVollKeyPress(QChar& zeichen)
{
    if (!ImHTMLFeldErlaubt(zeichen))
        zeichen = QChar(0);
}

// Writing the sliders rewrites this field and runs this handler nested; the
// nested run reads the colour the sliders already have, so the cycle ends.
void TForm1::AnzeigeHTMLVollChange()
{
    ReglerSetzen(HTMLWertumwandlung(AnzeigeHTMLVoll->Text(), AnzeigeFarbe->Fuellfarbe()));
    if (AnzeigeHTMLVoll->Text().size() == 7)
        AnzeigeHTMLVoll->selectAll();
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
