// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tmaskedit.h"

#include "app/fehlerbehandlung.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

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
    const QSignalBlocker sperre(this);
    setText(text);
    gemerkt_ = displayText();
}

void TMaskEdit::focusInEvent(QFocusEvent* ereignis)
{
    gemerkt_ = displayText();
    QLineEdit::focusInEvent(ereignis);
}

void TMaskEdit::focusOutEvent(QFocusEvent* ereignis)
{
    QLineEdit::focusOutEvent(ereignis);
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
        const QSignalBlocker sperre(this);
        setText(gemerkt_);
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
