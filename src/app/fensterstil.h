// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QComboBox;
class QPainter;
class QPushButton;
class QRect;
class QWidget;

// Opens a drop-down list below its control, as a desktop list does,
// whatever the application's style prefers.
void ListeUntenOeffnen(QComboBox* liste);
// Puts a button's picture 5 px left of the first ink of its caption.
void BildAbstandSetzen(QPushButton* knopf);
// Gives every field, list and button of the window the plain focus mark.
void FokusMarkenEinrichten(QWidget* fenster);
// On a dark face, and where the desktop asks for high contrast, Fusion's
// outlines in a shade of the face all but vanish: draws an edge along the
// inside of the rectangle that stands out as the bevels do. Draws nothing
// in a normal light palette.
void SteuerkanteMalen(QPainter& maler, const QRect& rechteck);
