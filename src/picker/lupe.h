// SPDX-License-Identifier: GPL-3.0-or-later
// The magnifier next to the colour preview: the screen around the pointer,
// read from the picking's source, refreshed only when the pointer has moved.
// The control itself, its timer and its painting are LupenAnzeige's.
#pragma once

#include "steuerelemente/lupenanzeige.h"

#include <QPoint>
#include <QPointer>

class Farbquelle;

class Lupe : public LupenAnzeige {
    Q_OBJECT
public:
    using LupenAnzeige::LupenAnzeige;

    // The source whose screen it shows; without one, the active screen.
    void QuelleSetzen(Farbquelle* quelle);

    bool Auffrischen() override;

protected:
    void Angeschaltet() override;

private:
    QPointer<Farbquelle> quelle_;
    QPoint letzterZeiger_;
    bool zeigerBekannt_ = false;
};
