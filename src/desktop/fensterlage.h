// SPDX-License-Identifier: GPL-3.0-or-later
// Size and place of the program's top-level windows against what a desktop
// does to them: compositors and window managers that maximise any window,
// and X window managers that tell the program a wrong place for it.
#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

// Keeps a top-level window at its size: the given one, or else the size it
// first shows at. Natively on Wayland without the compositor's frames the
// window takes whatever size a configure insists on (weston maximises any
// window, and a surface of another size ends the connection), its content
// staying at the top left, and then asks back for the normal state and its
// own size. Elsewhere the window manager is told the fixed size and gets the
// same request back where it maximises anyway. Where it enlarges the window
// without setting a state (weston's X window manager on its keys), the
// window asks it to end the maximised and full-screen states and for its
// own size.
void GroesseHalten(QWidget* fenster, QSize groesse = {});

// True where a window must follow the configured size (see GroesseHalten).
bool KonfigurierteGroesseBefolgen();

// How far the window really is from where Qt believes it is, in logical
// pixels: an X window manager may report the frame's place as the window's
// (weston's does). Zero elsewhere.
QPoint LageAbweichung(const QWidget* fenster);
