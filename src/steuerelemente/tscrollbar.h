// SPDX-License-Identifier: GPL-3.0-or-later
// Horizontal slider with the event rules of the window's controls.
#pragma once

#include "steuerelemente/ereignisse.h"

#include <QScrollBar>

class TScrollBar : public QScrollBar {
    Q_OBJECT
public:
    TScrollBar(int min, int max, int kleinerSchritt, int grosserSchritt, QWidget* parent);

    Handler OnChange;

    int Position() const { return value(); }
    // Clamps to the range; runs OnChange only when the position changes.
    void PositionSetzen(int wert);

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    // Adds the focus mark while the slider has the keyboard focus.
    void paintEvent(QPaintEvent* ereignis) override;
};
