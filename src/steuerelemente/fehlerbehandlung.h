// SPDX-License-Identifier: GPL-3.0-or-later
// The application's default error handler. Every user-initiated event enters
// its handler through Ausfuehren: a failure ends the handler where it arose,
// keeps what was done before, and is shown in a message box; the event loop
// then goes on. Exceptions never unwind through Qt's frames.
#pragma once

#include <QString>

#include <functional>

class QWidget;

extern const QString AnwendungsTitel; // "Ostrelund Tintaro"

// The message as the box shows it: "." appended when the last character
// comes after ".".
QString MeldungMitPunkt(const QString& meldung);

// Runs the handler; a failure is reported with the message box. `quelle` is
// the widget whose user event started the handler (may be null). Returns
// false when the handler failed.
bool Ausfuehren(QWidget* quelle, const std::function<void()>& handler);

// Drops the mouse press that Qt is about to deliver: used when a box was
// shown while focus moved on a press, so that the press does not start a
// scroll bar's auto-repeat after the button was already released.
void LaufendenMausdruckVerwerfen();

// Shows a failure's message for the widget it arose on.
using Meldungsanzeige = std::function<void(QWidget* quelle, const QString& text)>;
// The application's error box, over the source's window.
void MeldungsboxZeigen(QWidget* quelle, const QString& text);

// A window that shows its controls' failures in a display of its own: the
// one it was made with (tests hand in a recorder). A failure shows in the
// display of the first such window at or above its source, else in the box.
class Meldungsfenster {
public:
    virtual const Meldungsanzeige& Meldungen() const = 0;

protected:
    ~Meldungsfenster() = default;
};
void FehlerMelden(QWidget* quelle, const QString& meldung);
