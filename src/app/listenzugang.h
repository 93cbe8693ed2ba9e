// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers learn about a drop-down list of fixed entries: its
// given name, its current entry as value, text and (from Qt 6.5) selection,
// and its entries as its children while it is closed, which do not make its
// popup. EintragAnsagen (barrierefreiheit.h) lets them hear a new entry.
#pragma once

class QAccessibleInterface;
class QComboBox;

// The list's interface, or null for an editable list (Qt's own then).
QAccessibleInterface* ListenZugangFuer(QComboBox* liste);
