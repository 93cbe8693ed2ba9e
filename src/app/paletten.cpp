// The palette pages, drag and drop between swatches, and the palette file.
#include "app/tform1.h"

void TForm1::PalAuswahlChange() {}
bool TForm1::DragOver(QWidget*, QWidget*) { return false; }
void TForm1::DragDrop(QWidget*, QWidget*) {}
void TForm1::CFarbenLaden() {}
void TForm1::CFarbenSpeichern() {}
