// SPDX-License-Identifier: GPL-3.0-or-later
// The kind of session the program runs in, found once when first asked
// (after the application object exists) and asked by every part that
// differs between desktops: how the window is shown, who draws its frame,
// and what the compositor lets a client do for picking.
#pragma once

enum class Fenstersystem {
    X11,      // an X server of its own: the root window holds every window
    XWayland, // an X client of a Wayland compositor: X sees only X clients
    Wayland,  // natively on Wayland
    Anderes,  // offscreen and other plugins (tests)
};

struct Desktopsitzung {
    Fenstersystem fenster = Fenstersystem::Anderes;
    // Natively on Wayland: the compositor draws the frames (xdg-decoration).
    bool rahmenVomCompositor = false;
    // A Wayland compositor answers (WAYLAND_DISPLAY), also under XWayland.
    bool waylandErreichbar = false;
    // It lets a client copy its outputs (ext-image-copy-capture or
    // wlr-screencopy) and lay a surface over all others (wlr-layer-shell).
    bool ausgabenKopierbar = false;
    bool ueberlagerung = false;
    // KWin, which lets a program its launcher names copy the outputs
    // through D-Bus (org.kde.KWin.ScreenShot2) instead.
    bool kwin = false;

    bool Wayland() const { return fenster == Fenstersystem::Wayland; }
    // The window is an X window, through Qt's xcb.
    bool XFenster() const { return fenster == Fenstersystem::X11 || fenster == Fenstersystem::XWayland; }
    // The window draws a title bar of its own.
    bool EigeneTitelleiste() const { return Wayland() && !rahmenVomCompositor; }
    // Reading the X screen sees the whole desktop and the pointer anywhere.
    bool XBildschirmZeigtAlles() const { return fenster == Fenstersystem::X11; }
    // A client of the compositor can pick live.
    bool WaylandLiveMoeglich() const { return waylandErreichbar && (ausgabenKopierbar || kwin) && ueberlagerung; }
};

// The process's own: the default the program's main hands its window.
const Desktopsitzung& DieseSitzung();

// What the platform choice learnt from the compositor before Qt started.
struct Sitzungsart;
void WaylandBefundMerken(const Sitzungsart& art);
