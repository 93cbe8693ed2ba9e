// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QComboBox;
class QPushButton;
class QWidget;

// Opens a drop-down list below its control, as a desktop list does,
// whatever the application's style prefers.
void ListeUntenOeffnen(QComboBox* liste);
// Puts a button's picture 5 px left of the first ink of its caption.
void BildAbstandSetzen(QPushButton* knopf);
// Gives every field, list and button of the window the plain focus mark.
void FokusMarkenEinrichten(QWidget* fenster);
