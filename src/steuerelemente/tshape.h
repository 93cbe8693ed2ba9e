// SPDX-License-Identifier: GPL-3.0-or-later
// TShape: a filled rectangle whose fill is a TColor (system colours are
// painted in the desktop's live colour) with an optional one-pixel black
// outline. The colour preview, the fixed swatches and the 48 palette swatches
// are all TShapes. A shape that has the keyboard focus shows the focus mark:
// a ring in black or white, whichever stands out more from its fill.
#pragma once

#include "colour/farbe.h"

#include <QWidget>

class TShape : public QWidget {
    Q_OBJECT
public:
    explicit TShape(QWidget* parent = nullptr, TColor fuellung = clWhite, bool rahmen = true);

    TColor Fuellfarbe() const { return fuellung_; }
    void FuellfarbeSetzen(TColor farbe);
    bool Rahmen() const { return rahmen_; }

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    TColor fuellung_;
    bool rahmen_;
};
