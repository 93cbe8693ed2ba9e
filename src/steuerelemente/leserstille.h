// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps what the program does to a text field behind the user's back from
// screen readers, while the field itself changes as ever.
//
// QLineEdit tells readers of every selection and caret move
// (QAccessibleTextSelectionEvent, QAccessibleTextCursorEvent) and of every
// text it is given (QAccessibleTextUpdateEvent, which AT-SPI passes on as a
// deletion of the old text and an insertion of the new), whether or not it
// has the focus. Orca follows a selection made in a field the user is not in
// ("#010000 selected", and its attention moves there); and when the window
// rewrites the HTML field while the user types into it, Orca takes the
// deletion of the old text for the deletion of the selection it has just
// read from the field ("Selection deleted").
#pragma once

class QObject;

class LeserStille {
public:
    enum class Art {
        AuswahlUndCaret, // the field's selection and caret events
        AllesText,       // those and its text events
    };
    // While it lives, readers hear none of these events of the object;
    // everything else reaches them as before. Scopes may nest. One made
    // with wirksam false keeps nothing back.
    LeserStille(QObject* feld, Art art, bool wirksam = true);
    ~LeserStille();
    LeserStille(const LeserStille&) = delete;
    LeserStille& operator=(const LeserStille&) = delete;

    // Whether an event of this kind was kept back so far.
    bool Verschwiegen(int ereignisart) const;

private:
    bool wirksam_;
    int platz_ = -1;
};
