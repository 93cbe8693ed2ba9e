// The brightness row: a lighter or darker preview that a press adopts.
#include "app/tform1.h"

void TForm1::ScrollBarHellChange() {}
void TForm1::AnzeigeHellMouseDown() {}
