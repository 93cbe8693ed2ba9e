// SPDX-License-Identifier: GPL-3.0-or-later
// Answers the system colour indexes from the running desktop's palette where
// a palette role fits, and from the classic table for the rest.
#pragma once

#include "colour/farbe.h"

TColor DesktopSystemfarbe(int index);
void DesktopSystemfarbenEinrichten();
