// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers learn about the controls: the role that fits each,
// and the colour of the swatches as text ("#12C0FF"), kept current. The
// names are the window's (TForm1::NamenVergeben).
#pragma once

#include <QString>

class QComboBox;
class QWidget;
class TShape;

// Installs the interfaces that give the controls their roles. Call after
// QApplication is made (Qt asks the factories installed last first) and
// before the controls exist: Qt makes and keeps a control's interface as
// soon as the control reports its first change.
void ZugangsartenEinrichten();

// The colour a shape shows, as a screen reader hears it: "#12C0FF".
QString FarbeAlsText(const TShape& form);

// Lets a reader hear a list's new entry when a key changes it in the closed
// list (the open list's view says its own).
void EintragAnsagen(QComboBox* liste);

// Offers a screen reader an action on the control that does what the key
// does there, through the same handlers and rules. The key is posted, so
// that a message it brings up never holds the reader's call.
void TastenAktion(QWidget* widget, const QString& name, int taste);
