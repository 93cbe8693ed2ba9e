// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "steuerelemente/ereignisse.h"

#include <QLabel>

// A picture that reports a click, with a focus mark while it has the
// keyboard focus.
class TImage : public QLabel {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent);
    Handler OnClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;
    void paintEvent(QPaintEvent* ereignis) override;

private:
    bool doppelklick_ = false; // the release ends a double click's second press
};
