// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "steuerelemente/ereignisse.h"

#include <QLabel>
#include <QLineEdit>

class QInputMethodEvent;
class QKeyEvent;

// One-line text field with a caption 3 px to its left, centred on it
// vertically; the caption is shown and hidden with the field.
class TLabeledEdit : public QLineEdit {
    Q_OBJECT
public:
    TLabeledEdit(const QString& beschriftung, int beschriftungsBreite, QWidget* parent);

    Handler OnChange;
    // Only typed characters reach it: keys that type none (Delete, arrows,
    // Home, End) and the context menu's paste pass by.
    KeyPressHandler OnKeyPress;

    QString Text() const { return text(); }
    // Runs OnChange only when the text differs, letter case counting.
    // Not limited by MaxLength.
    void TextSetzen(const QString& text);
    // Limits typing and pasting: an edit that inserts anything may not
    // leave the text longer than this. Program writes are never cut.
    void MaxLengthSetzen(int laenge);
    QLabel* Beschriftung() const { return beschriftung_; }
    void setVisible(bool sichtbar) override;
    // Places the caption by the field; also called after the field is placed
    // while hidden.
    void BeschriftungPlatzieren();

protected:
    bool event(QEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void inputMethodEvent(QInputMethodEvent* ereignis) override;
    void focusInEvent(QFocusEvent* ereignis) override;
    void focusOutEvent(QFocusEvent* ereignis) override;
    void moveEvent(QMoveEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    class Laengengrenze;
    void AuswahlZeigen(bool zeigen);
    void EingabeBearbeiten(const QString& eingabe);

    QLabel* beschriftung_;
    int beschriftungsBreite_;
    QString letzterText_;
    Laengengrenze* grenze_ = nullptr;
    bool programmSchreibt_ = false;
};
