// SPDX-License-Identifier: GPL-3.0-or-later
// The magnifier next to the colour preview: the screen around the pointer,
// read from the picking's source, refreshed only when the pointer has moved.
// The control itself, its timer and its painting are LupenAnzeige's.
#pragma once

#include "steuerelemente/lupenanzeige.h"

#include <QPoint>
#include <QPointer>

class Bildschirmzugang;
class Farbquelle;

class Lupe : public LupenAnzeige {
    Q_OBJECT
public:
    // Outside a picking it shows the window's screen.
    explicit Lupe(Bildschirmzugang& schirm, QWidget* parent = nullptr);

    // The source whose screen it shows; without one, the window's.
    void QuelleSetzen(Farbquelle* quelle);

    bool Auffrischen() override;

protected:
    void Angeschaltet() override;

private:
    Bildschirmzugang& schirm_;
    QPointer<Farbquelle> quelle_;
    QPoint letzterZeiger_;
    bool zeigerBekannt_ = false;
};
