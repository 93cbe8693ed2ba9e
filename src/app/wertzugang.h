// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers learn of and do with the controls that hold a number:
// the sliders and the number fields. A value a reader sets, and its Increase
// and Decrease, are the user's input: they take the path of the keys and
// reach the colour through the same handlers and rules, once the reader's
// call has returned (so that a message box never holds the reader).
#pragma once

class QAccessibleInterface;
class QScrollBar;
class TMaskEdit;

QAccessibleInterface* ReglerZugang(QScrollBar* regler);
QAccessibleInterface* ZahlfeldZugang(TMaskEdit* feld);
