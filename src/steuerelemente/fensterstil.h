// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colour/farbe.h"

#include <QComboBox>

class QAbstractItemView;
class QPainter;
class QPushButton;
class QRect;
class QWidget;

// Opens a drop-down list below its control, as a desktop list does,
// whatever the application's style prefers. The list's popup is made when
// it first opens, not with the control: ListeVorbereiten readies it then.
// Qt 6.8 makes it with the list's first entry all the same (setting the
// current entry asks for the popup's view); called before the entries go
// in, this makes it there once, in the window's style.
void ListeUntenOeffnen(QComboBox* liste);
// Called before a list's popup opens: it places the popup where the window
// really is.
void ListeVorbereiten(QComboBox* liste);
// The list's popup view (QComboBox::view), or null while it has not been
// made, without making it (view() would; Qt 6.8 makes it with the first
// entry).
QAbstractItemView* ListenAnsicht(const QComboBox* liste);

// A drop-down list of fixed entries.
class TComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override
    {
        ListeVorbereiten(this);
        QComboBox::showPopup();
    }
};
// Puts a button's picture 5 px left of the first ink of its caption.
void BildAbstandSetzen(QPushButton* knopf);
// Gives every field, list and button of the window the plain focus mark.
void FokusMarkenEinrichten(QWidget* fenster);
// On a dark face, and where the desktop asks for high contrast, Fusion's
// outlines in a shade of the face all but vanish: controls then get edges
// of their own. Not so in a normal light palette.
bool SteuerkantenZeigen(const SystemfarbenQuelle& farben);
// Draws such an edge along the inside of the rectangle, standing out as the
// bevels do, where SteuerkantenZeigen says so.
void SteuerkanteMalen(QPainter& maler, const QRect& rechteck, const SystemfarbenQuelle& farben);
