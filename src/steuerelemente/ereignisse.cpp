// SPDX-License-Identifier: GPL-3.0-or-later
#include "steuerelemente/ereignisse.h"

#include "steuerelemente/fehlerbehandlung.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

namespace {

// Turns raw Qt events into what the handlers work with: a call for each mouse press and the
// character of a key event. BeiMausdruck puts a filter on the widget that runs the handler through
// Ausfuehren, so a failure is reported there. GetipptesZeichen keeps no state and decides in a
// fixed order: Delete, Ctrl alone, Alt alone, the named keys, then the event's own text.
class Mausdruckmelder : public QObject {
public:
    Mausdruckmelder(QWidget* widget, Handler handler)
        : QObject(widget), widget_(widget), handler_(std::move(handler))
    {}

    bool eventFilter(QObject*, QEvent* ereignis) override
    {
        const auto typ = ereignis->type();
        if (typ != QEvent::MouseButtonPress && typ != QEvent::MouseButtonDblClick)
            return false;
        Ausfuehren(widget_, handler_);
        // Consumed even when the handler failed, so the widget itself never acts on the press.
        return true;
    }

private:
    QWidget* widget_;
    Handler handler_;
};

} // namespace

void BeiMausdruck(QWidget* widget, Handler handler)
{
    widget->installEventFilter(new Mausdruckmelder(widget, std::move(handler)));
}

QChar GetipptesZeichen(const QKeyEvent& ereignis)
{
    const int taste = ereignis.key();
    const bool strg = ereignis.modifiers() & Qt::ControlModifier;
    const bool alt = ereignis.modifiers() & Qt::AltModifier;
    if (taste == Qt::Key_Delete)
        return {};
    // Ctrl and Alt together skip both modifier branches, so characters typed with AltGr still
    // arrive through the text below.
    if (strg && !alt) {
        // Ctrl+C gives 67 - 65 + 1 = 3.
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
        return {}; // menu keys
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
