// SPDX-License-Identifier: GPL-3.0-or-later
// TLabeledEdit's input rules: the key filter that sees typed characters
// only, the length limit that never cuts what the program writes, and a
// selection that shows only while the field has the focus.
#include "steuerelemente/tlabelededit.h"

#include "steuerelemente/fehlerbehandlung.h"
#include "steuerelemente/leserstille.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QValidator>

#include <algorithm>

// Limits what typing and pasting can make of the text; program writes pass,
// and deleting is always possible. An edit that would leave the text too
// long keeps only the part of what it inserted that fits; when none of it
// fits, the edit is refused (also over a selection in a longer text).
class TLabeledEdit::Laengengrenze : public QValidator {
public:
    Laengengrenze(TLabeledEdit* feld, int laenge) : QValidator(feld), feld_(feld), laenge_(laenge) {}

    State validate(QString& text, int& stelle) const override
    {
        if (feld_->programmSchreibt_ || text.size() <= laenge_)
            return Acceptable;
        const QString& alt = feld_->letzterText_;
        const qsizetype kuerzer = std::min(alt.size(), text.size());
        qsizetype vorn = 0;
        while (vorn < kuerzer && alt[vorn] == text[vorn])
            ++vorn;
        qsizetype hinten = 0;
        while (hinten < kuerzer - vorn && alt[alt.size() - 1 - hinten] == text[text.size() - 1 - hinten])
            ++hinten;
        const qsizetype eingefuegt = text.size() - vorn - hinten;
        if (eingefuegt <= 0)
            return Acceptable; // only deleted
        const qsizetype zuviel = text.size() - laenge_;
        if (zuviel >= eingefuegt)
            return Invalid;
        text.remove(vorn + eingefuegt - zuviel, zuviel);
        stelle = static_cast<int>(vorn + eingefuegt - zuviel);
        return Acceptable;
    }

private:
    TLabeledEdit* feld_;
    int laenge_;
};

void TLabeledEdit::MaxLengthSetzen(int laenge)
{
    grenze_ = new Laengengrenze(this, laenge);
    setValidator(grenze_);
}

bool TLabeledEdit::event(QEvent* ereignis)
{
    // A key that types a character goes to the key filter, never to a
    // shortcut of the window.
    if (ereignis->type() == QEvent::ShortcutOverride && OnKeyPress && !isReadOnly()
        && !GetipptesZeichen(*static_cast<QKeyEvent*>(ereignis)).isNull()) {
        ereignis->accept();
        return true;
    }
    return QLineEdit::event(ereignis);
}

void TLabeledEdit::keyPressEvent(QKeyEvent* ereignis)
{
    if (!OnKeyPress || isReadOnly()) {
        QLineEdit::keyPressEvent(ereignis);
        return;
    }
    ereignis->accept();
    const QString text = ereignis->text();
    if (text.size() > 1 && !(ereignis->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QString durch; // several characters in one event, one by one
        for (QChar zeichen : text)
            if (Ausfuehren(this, [&] { OnKeyPress(zeichen); }) && !zeichen.isNull())
                durch += zeichen;
        if (!durch.isEmpty())
            insert(durch);
        return;
    }
    const QChar getippt = GetipptesZeichen(*ereignis);
    if (getippt.isNull()) {
        QLineEdit::keyPressEvent(ereignis);
        return;
    }
    QChar zeichen = getippt;
    if (!Ausfuehren(this, [&] { OnKeyPress(zeichen); }) || zeichen.isNull())
        return;
    if (zeichen == u'\b' && ereignis->key() != Qt::Key_Backspace)
        backspace(); // Ctrl+H, or a character replaced by backspace
    else if (zeichen != getippt)
        insert(QString(zeichen));
    else
        QLineEdit::keyPressEvent(ereignis);
}

void TLabeledEdit::inputMethodEvent(QInputMethodEvent* ereignis)
{
    if (!OnKeyPress || isReadOnly() || ereignis->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(ereignis);
        return;
    }
    QString durch;
    for (QChar zeichen : ereignis->commitString())
        if (Ausfuehren(this, [&] { OnKeyPress(zeichen); }) && !zeichen.isNull())
            durch += zeichen;
    QInputMethodEvent gefiltert(ereignis->preeditString(), ereignis->attributes());
    gefiltert.setCommitString(durch, ereignis->replacementStart(), ereignis->replacementLength());
    QLineEdit::inputMethodEvent(&gefiltert);
}

void TLabeledEdit::focusInEvent(QFocusEvent* ereignis)
{
    AuswahlZeigen(true);
    QLineEdit::focusInEvent(ereignis);
}

void TLabeledEdit::focusOutEvent(QFocusEvent* ereignis)
{
    {
        // Qt drops the selection of the field the user has just left.
        const LeserStille stille(this, LeserStille::Art::AuswahlUndCaret);
        QLineEdit::focusOutEvent(ereignis);
    }
    AuswahlZeigen(false);
}

// The selection is drawn only while the field has the focus; without it
// the highlight takes the field's own colours, the selection itself stays.
void TLabeledEdit::AuswahlZeigen(bool zeigen)
{
    QPalette p = palette();
    const QPalette desktop = QApplication::palette(this);
    for (auto gruppe : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(gruppe, QPalette::Highlight,
                   zeigen ? desktop.color(gruppe, QPalette::Highlight) : p.color(gruppe, QPalette::Base));
        p.setColor(gruppe, QPalette::HighlightedText,
                   zeigen ? desktop.color(gruppe, QPalette::HighlightedText) : p.color(gruppe, QPalette::Text));
    }
    setPalette(p);
}

TLabeledEdit::TLabeledEdit(const QString& beschriftung, int beschriftungsBreite, QWidget* parent)
    : QLineEdit(parent), beschriftung_(new QLabel(beschriftung, parent)), beschriftungsBreite_(beschriftungsBreite)
{
    beschriftung_->setBuddy(this);
    AuswahlZeigen(false);
    // Program writes are blocked, so a change seen here is the user's; Qt
    // also reports edits that left the text as it was, which are no change.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text == letzterText_)
            return;
        letzterText_ = text;
        EingabeBearbeiten(text);
    });
}

// What the handler writes into the field and selects in it while handling
// the user's edit reaches readers as one change once it is done: the text
// as it then is, and, in the focused field, its selection or caret.
void TLabeledEdit::EingabeBearbeiten(const QString& eingabe)
{
    const int auswahl = selectionStart();
    const qsizetype auswahlLaenge = selectedText().size();
    bool caretBewegt = false;
    {
        const LeserStille stille(this, LeserStille::Art::AllesText);
        Ausfuehren(this, OnChange);
        caretBewegt = stille.Verschwiegen(QAccessible::TextCaretMoved);
    }
    if (text() != eingabe) {
        QAccessibleTextUpdateEvent ereignis(this, 0, eingabe, text());
        QAccessible::updateAccessibility(&ereignis);
    }
    if (!hasFocus())
        return;
    if (selectionStart() != auswahl || selectedText().size() != auswahlLaenge) {
        const int anfang = selectionStart();
        QAccessibleTextSelectionEvent ereignis(this, anfang,
                                               anfang < 0 ? -1 : anfang + int(selectedText().size()));
        ereignis.setCursorPosition(cursorPosition());
        QAccessible::updateAccessibility(&ereignis);
    }
    // Qt tells a caret move once; one made in the handler was kept back.
    if (caretBewegt) {
        QAccessibleTextCursorEvent ereignis(this, cursorPosition());
        QAccessible::updateAccessibility(&ereignis);
    }
}

void TLabeledEdit::TextSetzen(const QString& text)
{
    if (text == this->text())
        return;
    // The refresh writes and selects fields the user is not in.
    const LeserStille stille(this, LeserStille::Art::AuswahlUndCaret, !hasFocus());
    {
        const QSignalBlocker sperre(this);
        programmSchreibt_ = true;
        setText(text);
        programmSchreibt_ = false;
    }
    letzterText_ = text;
    if (OnChange)
        OnChange();
}

void TLabeledEdit::setVisible(bool sichtbar)
{
    QLineEdit::setVisible(sichtbar);
    beschriftung_->setVisible(sichtbar);
}

void TLabeledEdit::moveEvent(QMoveEvent* ereignis)
{
    QLineEdit::moveEvent(ereignis);
    BeschriftungPlatzieren();
}

void TLabeledEdit::resizeEvent(QResizeEvent* ereignis)
{
    QLineEdit::resizeEvent(ereignis);
    BeschriftungPlatzieren();
}

void TLabeledEdit::BeschriftungPlatzieren()
{
    const int hoehe = 13;
    beschriftung_->setGeometry(x() - beschriftungsBreite_ - 3, y() + (height() - hoehe) / 2, beschriftungsBreite_,
                               hoehe);
}
