// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colour/farbe.h"
#include "steuerelemente/ereignisse.h"

#include <QComboBox>

class QPainter;

// Drop-down list of the desktop's system colours and "Ohne". A key that
// moves the selection in the open list selects the entry at once.
class TColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit TColorBox(QWidget* parent);

    Handler OnChange;
    Handler OnDropDown;

    TColor Selected() const;
    TColor EintragsWert(int index) const;
    TColor NoneColorColor() const { return ohneFarbe_; }
    // Repaints only when the colour differs.
    void NoneColorColorSetzen(TColor farbe);
    void showPopup() override;

    // Draws one entry: the swatch 1 px inside the row's height, the name
    // 5 px to its right; the selected entry in the highlight colours.
    void EintragMalen(QPainter& maler, const QRect& zeile, int index, bool gewaehlt) const;
    static constexpr int ItemHeight = 16;

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;
    bool eventFilter(QObject* ziel, QEvent* ereignis) override;

private:
    void DarstellungEinrichten();
    void ListeEinrichten();

    TColor ohneFarbe_ = clBlack;
    bool listenTaste_ = false; // a key is being passed on to the open list
    bool listeEingerichtet_ = false;
};
