// What screen readers learn about the window: every control's German name
// in the words the window already shows, the role that fits it, and the
// colour of the swatches as text ("#12C0FF"), kept current.
#pragma once

#include <QString>

class TForm1;
class TShape;

// Names the window's controls and installs the interfaces that give them
// their roles. Call once the controls exist and QApplication is made: Qt
// asks the factories installed last first, so these win over its own.
void BarrierefreiheitEinrichten(TForm1& form);

// The colour a shape shows, as a screen reader hears it: "#12C0FF".
QString FarbeAlsText(const TShape& form);
