// Screen picking through the magnifier.
#include "app/tform1.h"

void TForm1::JvZoom1MouseDown(Qt::MouseButton) {}
void TForm1::FormMouseMove() {}
void TForm1::FormMouseUp() {}
