// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of the colour list: the desktop's system colours with their
// German names, then the named colours.
#pragma once

#include "colour/farbe.h"

#include <QString>
#include <QVector>

// The entries of the colour list: display name and value, in order.
struct FarblistenEintrag {
    QString name;
    TColor wert;
};

const QVector<FarblistenEintrag>& FarblistenEintraege();
