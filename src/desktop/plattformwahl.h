// SPDX-License-Identifier: GPL-3.0-or-later
// Which of Qt's window systems the program uses in a Wayland session.
// Natively the window is sharp at every scale; where the compositor draws
// frames itself, or an output is scaled, or there is no XWayland, the
// program runs natively. Where the compositor draws no frames (GNOME,
// weston) at scale 1 it runs as an X client through XWayland, which is just
// as sharp there and gets the frame of the compositor's X window manager,
// drawn the desktop's way from the window's hints, and a place on the
// screen. A choice the user made (QT_QPA_PLATFORM) is kept; natively on
// Wayland without the compositor's frames the window draws a title bar of
// its own.
#pragma once

#include <QByteArray>

struct Sitzungsart {
    bool plattformGewaehlt = false;   // QT_QPA_PLATFORM is set
    bool wayland = false;             // a Wayland compositor answers
    bool x11 = false;                 // an X server (XWayland) is named
    bool serverseitigeRahmen = false; // the compositor offers xdg-decoration
    int skalierung = 1;               // the largest scale of the compositor's outputs
    bool ausgabenKopierbar = false;   // ext-image-copy-capture or wlr-screencopy
    bool ueberlagerung = false;       // wlr-layer-shell
};

// The platform to ask Qt for, or empty to leave the choice to Qt.
QByteArray PlattformFuer(const Sitzungsart& art);

// Looks at the session and sets QT_QPA_PLATFORM before the application
// object exists; what it learns goes to the session (desktop/sitzung.h).
void PlattformEinrichten();
