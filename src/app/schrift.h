// The window font: "MS Sans Serif" at 11 px through the free recreation that
// Debian's fonts-wine ships outside fontconfig's path; DejaVu Sans otherwise.
#pragma once

#include <QFont>

QFont FensterSchrift(int pixelGroesse = 11);
void FensterSchriftEinrichten();
