// SPDX-License-Identifier: GPL-3.0-or-later
#include "steuerelemente/tmaskedit.h"

#include "colour/farbe.h"
#include "steuerelemente/fehlerbehandlung.h"
#include "steuerelemente/leserstille.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace {

bool NurZiffern(const QString& text)
{
    for (QChar z : text) {
        if (z < u'0' || z > u'9')
            return false;
    }
    return true;
}

} // namespace

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("000; "));
    connect(this, &QLineEdit::inputRejected, this, [] { QApplication::beep(); });
    connect(this, &QLineEdit::textChanged, this, &TMaskEdit::WertMelden);
}

void TMaskEdit::WertMelden()
{
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent ereignis(this, Text());
    QAccessible::updateAccessibility(&ereignis);
}

QString TMaskEdit::Text() const
{
    QString text = displayText();
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

void TMaskEdit::TextSetzen(const QString& text)
{
    {
        // A field the user is not in moves its caret unheard.
        const LeserStille stille(this, LeserStille::Art::AuswahlUndCaret, !hasFocus());
        const QSignalBlocker sperre(this);
        setText(text);
        CaretAnDenAnfang();
    }
    gemerkt_ = displayText();
    WertMelden();
}

void TMaskEdit::WertEingeben(int wert)
{
    if (!isReadOnly())
        Ausfuehren(this, [this, wert] { Eingeben(wert); });
}

void TMaskEdit::Schritt(int schritt)
{
    if (!isReadOnly())
        Ausfuehren(this, [this, schritt] { Eingeben(ZahlLesen(Text()) + schritt); });
}

void TMaskEdit::Eingeben(int wert)
{
    {
        // A field the user is not in moves its caret unheard.
        const LeserStille stille(this, LeserStille::Art::AuswahlUndCaret, !hasFocus());
        setText(QString::number(qBound(0, wert, 255)));
    }
    if (OnExit)
        OnExit();
}

void TMaskEdit::CaretAnDenAnfang()
{
    // Qt moves the caret to the first position when the focus comes by
    // keyboard, and tells readers of that move before it tells them of the
    // focus; Orca then takes the field as known and says nothing of it. A
    // caret that already stands there does not move and is not told.
    if (!hasFocus())
        setCursorPosition(0);
}

void TMaskEdit::focusInEvent(QFocusEvent* ereignis)
{
    gemerkt_ = displayText();
    QLineEdit::focusInEvent(ereignis);
}

void TMaskEdit::focusOutEvent(QFocusEvent* ereignis)
{
    {
        // A field the user is not in moves its caret unheard.
        const LeserStille stille(this, LeserStille::Art::AuswahlUndCaret, !hasFocus());
        QLineEdit::focusOutEvent(ereignis);
        CaretAnDenAnfang();
    }
    const auto grund = ereignis->reason();
    if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason)
        return; // the window lost activation; focus did not move within it
    if (!Ausfuehren(this, OnExit) && grund == Qt::MouseFocusReason
        && QGuiApplication::mouseButtons() == Qt::NoButton)
        LaufendenMausdruckVerwerfen();
}

void TMaskEdit::keyPressEvent(QKeyEvent* ereignis)
{
    if (ereignis->key() == Qt::Key_Escape && ereignis->modifiers() == Qt::NoModifier) {
        {
            const QSignalBlocker sperre(this);
            setText(gemerkt_);
        }
        WertMelden();
        return;
    }
    if ((ereignis->key() == Qt::Key_Up || ereignis->key() == Qt::Key_Down)
        && (ereignis->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        ereignis->accept();
        Schritt(ereignis->key() == Qt::Key_Up ? 1 : -1);
        return;
    }
    if (ereignis->matches(QKeySequence::Paste)) { // Ctrl+V, Shift+Insert
        ereignis->accept();
        EinfuegenAus(QClipboard::Clipboard);
        return;
    }
    // The mask would take a blank and would clear a selection before it
    // refuses a letter: anything but a digit changes nothing.
    const QString text = ereignis->text();
    if (!(ereignis->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !text.isEmpty()
        && text.front() >= u' ' && text.front() != QChar(127) && !NurZiffern(text)) {
        ereignis->accept();
        Q_EMIT inputRejected(); // beeps
        return;
    }
    QLineEdit::keyPressEvent(ereignis);
}

void TMaskEdit::inputMethodEvent(QInputMethodEvent* ereignis)
{
    if (!NurZiffern(ereignis->commitString())) {
        ereignis->accept();
        Q_EMIT inputRejected(); // beeps
        return;
    }
    QLineEdit::inputMethodEvent(ereignis);
}

void TMaskEdit::Einfuegen(const QString& text)
{
    if (isReadOnly())
        return;
    // The mask would drop what it cannot hold and keep the rest, and it
    // takes blanks: half a paste is worse than none.
    if (text.isEmpty() || !NurZiffern(text)) {
        Q_EMIT inputRejected(); // beeps
        return;
    }
    insert(text);
}

void TMaskEdit::EinfuegenAus(QClipboard::Mode ablage)
{
    Einfuegen(QGuiApplication::clipboard()->text(ablage));
}

void TMaskEdit::contextMenuEvent(QContextMenuEvent* ereignis)
{
    QMenu* menue = createStandardContextMenu();
    menue->setAttribute(Qt::WA_DeleteOnClose);
    // Qt 6.4 names no entry; its paste entry is the one that shows the
    // paste shortcut.
    const QString kuerzel = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* eintrag : menue->actions()) {
        if (!eintrag->text().endsWith(kuerzel))
            continue;
        eintrag->disconnect(this);
        connect(eintrag, &QAction::triggered, this, [this] { EinfuegenAus(QClipboard::Clipboard); });
    }
    menue->popup(ereignis->globalPos());
}

void TMaskEdit::mouseReleaseEvent(QMouseEvent* ereignis)
{
    // The middle button pastes the X selection.
    if (ereignis->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        ereignis->accept();
        const QString text = QGuiApplication::clipboard()->text(QClipboard::Selection);
        if (!isReadOnly() && !text.isEmpty() && NurZiffern(text))
            deselect(); // inserted at the caret, as Qt does
        Einfuegen(text);
        return;
    }
    QLineEdit::mouseReleaseEvent(ereignis);
}

void TMaskEdit::dragEnterEvent(QDragEnterEvent* ereignis)
{
    const QMimeData* daten = ereignis->mimeData();
    if (daten->hasText() && !daten->text().isEmpty() && NurZiffern(daten->text()))
        QLineEdit::dragEnterEvent(ereignis);
    else
        ereignis->ignore();
}

void TMaskEdit::dropEvent(QDropEvent* ereignis)
{
    if (NurZiffern(ereignis->mimeData()->text()))
        QLineEdit::dropEvent(ereignis);
    else
        ereignis->ignore();
}
