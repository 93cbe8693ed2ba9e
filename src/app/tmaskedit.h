// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ereignisse.h"

#include <QClipboard>
#include <QLineEdit>

class QInputMethodEvent;
class QKeyEvent;

// Number field: three positions, each a digit or a blank. Refused characters
// beep; deleting leaves a blank; Escape restores what the field held when it
// got the focus or was last written by the program. A paste or drop that is
// not all digits is refused whole, as a typed letter is.
class TMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMaskEdit(QWidget* parent);

    Handler OnExit;

    // The content with trailing blanks removed.
    QString Text() const;
    void TextSetzen(const QString& text);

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
    // Tells screen readers the new value.
    void WertMelden();
    void CaretAnDenAnfang();

    QString gemerkt_;
};
