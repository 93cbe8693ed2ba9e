// Output: the clipboard, copy-and-close and the web link.
#include "app/tform1.h"

void TForm1::ZwischenablageClick() {}
void TForm1::ZwischenablageEndeClick() {}
void TForm1::WebButtonClick() {}
