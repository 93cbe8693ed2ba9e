// Colour entry: the HTML field, the colour list and the colour dialog.
#include "app/tform1.h"

void TForm1::AnzeigeHTMLVollChange() {}
void TForm1::AnzeigeHTMLVollKeyPress(QChar&) {}
void TForm1::ColorBox1Change() {}
void TForm1::ColorBox1DropDown() {}
void TForm1::OeffnenWindowsDialogClick() {}
