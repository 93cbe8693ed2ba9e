// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colour/farbe.h"

#include <QColorDialog>

#include <array>

// The colour dialog. Color is the preset going in and, after OK, the chosen
// colour. The 16 custom colour slots belong to this dialog: empty when it is
// made, kept after OK, restored after Cancel and never saved anywhere.
class TColorDialog : public QColorDialog {
    Q_OBJECT
public:
    explicit TColorDialog(QWidget* parent);

    TColor Color = clBlack;
    // Shows the dialog modally; true for OK.
    bool Execute();

private:
    std::array<QRgb, 16> eigeneFarben_;
};
