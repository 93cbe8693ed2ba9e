// SPDX-License-Identifier: GPL-3.0-or-later
// TShape: a filled rectangle whose fill is a TColor (system colours are
// painted in the desktop's live colour) with an optional one-pixel black
// outline. The colour preview, the fixed swatches and the 48 palette swatches
// are all TShapes. A shape that has the keyboard focus shows the focus mark:
// a ring in black or white, whichever stands out more from its fill.
#pragma once

#include "colour/farbe.h"

#include <QElapsedTimer>
#include <QWidget>

class QTimer;

class TShape : public QWidget {
    Q_OBJECT
public:
    explicit TShape(QWidget* parent = nullptr, TColor fuellung = clWhite, bool rahmen = true);

    // A new fill is the shape's colour at once (for its readers and
    // screen readers), but it is painted at most once in this time: the
    // preview follows every pointer move of a picking, up to a thousand a
    // second, more than any screen shows, and each paint makes the window
    // hand its whole buffer to the display again.
    static constexpr int MalAbstandMs = 8;

    TColor Fuellfarbe() const { return fuellung_; }
    void FuellfarbeSetzen(TColor farbe);
    bool Rahmen() const { return rahmen_; }

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    TColor fuellung_;
    bool rahmen_;
    // When the shape was last painted, and the paint of a fill that came
    // sooner than MalAbstandMs after it (made at the first such fill: most
    // swatches never need it).
    QElapsedTimer gemalt_;
    QTimer* nachholen_ = nullptr;
};
