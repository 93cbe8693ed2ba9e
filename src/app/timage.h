// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ereignisse.h"

#include <QLabel>

// A picture that reports a click.
class TImage : public QLabel {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent);
    Handler OnClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;

private:
    bool doppelklick_ = false; // the release ends a double click's second press
};
