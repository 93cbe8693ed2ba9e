// SPDX-License-Identifier: GPL-3.0-or-later
// Answers the system colour indexes from the running desktop's palette where
// a palette role fits, and from the classic table for the rest: the source
// the program's main hands its window.
#pragma once

#include "colour/farbe.h"

TColor DesktopSystemfarbe(int index);
// Gives the program the palette of a high-contrast desktop (kontrast.h),
// which DesktopSystemfarbe then reads. Call after QApplication is made and
// before any window exists.
void DesktopSystemfarbenEinrichten();
