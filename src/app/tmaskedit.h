// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ereignisse.h"

#include <QLineEdit>

class QInputMethodEvent;
class QKeyEvent;

// Number field: three positions, each a digit or a blank. Refused characters
// beep; deleting leaves a blank; Escape restores what the field held when it
// got the focus or was last written by the program.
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

private:
    QString gemerkt_;
};
