// SPDX-License-Identifier: GPL-3.0-or-later
// The event rules the controls rely on: a program write that changes a
// value runs the bound handler at once, nested and without a Qt signal;
// writing the same value runs nothing. User actions come in through Qt
// signals and reach the same handler through the default error handler.
#pragma once

#include <QChar>

#include <functional>

class QKeyEvent;
class QWidget;

using Handler = std::function<void()>;
// Sees each typed character before the field does; setting it to 0 discards it.
using KeyPressHandler = std::function<void(QChar& zeichen)>;

// The character a key event types, as a desktop edit field sees it: Ctrl
// with a letter types its control character (Ctrl+V is 22), Enter types 13,
// Escape 27; Delete, the arrows, Home and End type none (0).
QChar GetipptesZeichen(const QKeyEvent& ereignis);

// Reports every mouse press on a widget, whatever the button, the second
// press of a double click included.
void BeiMausdruck(QWidget* widget, Handler handler);
