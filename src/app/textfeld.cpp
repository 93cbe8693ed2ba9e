// TLabeledEdit's input rules: the key filter that sees typed characters
// only, the length limit that never cuts what the program writes, and a
// selection that shows only while the field has the focus.
#include "app/steuerelemente.h"

#include "app/fehlerbehandlung.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QValidator>

#include <algorithm>

// Limits what typing and pasting can make of the text; program writes pass.
// An edit that would make the text too long loses the surplus of what it
// inserted, which ends at the cursor.
class TLabeledEdit::Laengengrenze : public QValidator {
public:
    Laengengrenze(TLabeledEdit* feld, int laenge) : QValidator(feld), feld_(feld), laenge_(laenge) {}

    State validate(QString& text, int& stelle) const override
    {
        if (feld_->programmSchreibt_)
            return Acceptable;
        const int grenze = std::max(laenge_, static_cast<int>(feld_->letzterText_.size()));
        const int zuviel = static_cast<int>(text.size()) - grenze;
        if (zuviel <= 0)
            return Acceptable;
        const int ab = std::max(0, stelle - zuviel);
        text.remove(ab, stelle - ab);
        stelle = ab;
        return text.size() <= grenze ? Acceptable : Invalid;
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

QChar GetipptesZeichen(const QKeyEvent& ereignis)
{
    const int taste = ereignis.key();
    const bool strg = ereignis.modifiers() & Qt::ControlModifier;
    const bool alt = ereignis.modifiers() & Qt::AltModifier;
    if (taste == Qt::Key_Delete)
        return {};
    if (strg && !alt) {
        if (taste >= Qt::Key_A && taste <= Qt::Key_Z)
            return QChar(taste - Qt::Key_A + 1);
        switch (taste) {
        case Qt::Key_BracketLeft: return QChar(27);
        case Qt::Key_Backslash: return QChar(28);
        case Qt::Key_BracketRight: return QChar(29);
        case Qt::Key_Return:
        case Qt::Key_Enter: return QChar(10);
        case Qt::Key_Backspace: return QChar(127);
        default: return {};
        }
    }
    if (alt && !strg)
        return {};  // menu keys
    switch (taste) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(13);
    case Qt::Key_Escape: return QChar(27);
    case Qt::Key_Backspace: return QChar(8);
    case Qt::Key_Tab: return QChar(9);
    default: break;
    }
    const QString text = ereignis.text();
    if (text.size() != 1 || text.at(0) == QChar(127))
        return {};
    return text.at(0);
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
        QString durch;  // several characters in one event, one by one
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
        backspace();  // Ctrl+H, or a character replaced by backspace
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
    QLineEdit::focusOutEvent(ereignis);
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
