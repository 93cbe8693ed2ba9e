// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "steuerelemente/ereignisse.h"

#include <QClipboard>
#include <QLineEdit>

class QInputMethodEvent;
class QKeyEvent;

// Number field: three positions, each a digit or a blank. Refused characters
// beep; deleting leaves a blank; Escape restores what the field held when it
// got the focus or was last written by the program. A paste or drop that is
// not all digits is refused whole, as a typed letter is. Up and Down step
// its value by one, as a spin button's do.
class TMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMaskEdit(QWidget* parent);

    Handler OnExit;

    // The content with trailing blanks removed.
    QString Text() const;
    void TextSetzen(const QString& text);

    // A whole value entered at once (Up and Down, a screen reader's value or
    // step), limited to 0 to 255: the field takes it as typed and then, as
    // when the user leaves it, runs OnExit, so that the colour follows. A
    // failure is the user's: it reaches the error box.
    void WertEingeben(int wert);
    // The field's value plus the step (Up: 1, Down: -1); a field that holds
    // no number fails as leaving it would.
    void Schritt(int schritt);

protected:
    void focusInEvent(QFocusEvent* ereignis) override;
    void focusOutEvent(QFocusEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void inputMethodEvent(QInputMethodEvent* ereignis) override;
    void contextMenuEvent(QContextMenuEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;
    void dragEnterEvent(QDragEnterEvent* ereignis) override;
    void dropEvent(QDropEvent* ereignis) override;

private:
    // Inserts the text as typing would, or beeps and changes nothing.
    void Einfuegen(const QString& text);
    void EinfuegenAus(QClipboard::Mode ablage);
    void Eingeben(int wert);
    // Tells screen readers the new value.
    void WertMelden();
    void CaretAnDenAnfang();

    QString gemerkt_;
};
