// SPDX-License-Identifier: GPL-3.0-or-later
// Live picking on a Wayland compositor that lets a client copy its outputs
// (ext-image-copy-capture, or wlr-screencopy) and lay a surface over all
// others (wlr-layer-shell): the wlroots compositors (sway, Hyprland, river,
// labwc, Wayfire). A picking lays a clear surface over every output, which
// then gets the pointer and the keyboard, and copies the output under the
// pointer into memory every 50 ms; the pixel under the pointer is read from
// that copy, so the preview follows the pointer without waiting for the
// compositor.
//
// The code lives in a module of its own that links libwayland-client and
// has a connection of its own to the compositor, loaded only when a picking
// starts in a Wayland session: no other start pays for it, and it works the
// same whether the window is drawn natively or through XWayland. The class
// has only pure virtual members and inline bodies, so the program and the
// module share it without exporting a symbol.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

class WaylandAufnahme {
public:
    enum class Ereignis {
        Bewegt,    // the pointer moved, or a fresh copy of its output came
        Nehmen,    // a left button was released over the desktop
        Abbrechen, // a right button was released over the desktop
        Verloren,  // the compositor closed the connection or an overlay
    };

    virtual ~WaylandAufnahme() = default;

    // Lays the overlays and starts copying; false with a reason when the
    // compositor refuses. Beenden takes everything away again at once.
    virtual bool Beginnen(QString* grund) = 0;
    virtual void Beenden() = 0;
    virtual bool Aktiv() const = 0;

    // The screen in device pixels: each output at its logical place times
    // the largest scale of all outputs, so no two overlap and every device
    // pixel of every output has a point of its own.
    virtual QPoint Zeiger() = 0;
    // Moves the pointer through a virtual pointer where the compositor
    // offers one; otherwise only the point the picking reads.
    virtual void ZeigerSetzen(QPoint punkt) = 0;
    virtual QRect MonitorUm(QPoint punkt) = 0;
    // 0x00RRGGBB, or -1 while the output under the point has no copy yet
    // or the compositor has not yet told where the pointer is.
    virtual std::int64_t Pixel(QPoint punkt) = 0;
    // Parts off every output, or not yet copied, are black; null when none
    // of the area is readable, or the pointer's place is not known yet.
    virtual QImage Bereich(const QRect& bereich) = 0;

    // Which capture serves: "ext-image-copy-capture" or "wlr-screencopy".
    virtual QString Quelle() const = 0;

    std::function<void(Ereignis)> Melden;
    // Keys while an overlay has the keyboard, as Qt's key codes; `wiederholt`
    // for the repeats of a held key.
    std::function<void(int taste, Qt::KeyboardModifiers umschalter, bool wiederholt)> Taste;
};

// The module's one entry: a connection to the compositor of WAYLAND_DISPLAY
// with what a picking needs, or null with the reason.
using WaylandAufnahmeOeffnen = WaylandAufnahme* (*)(QString* grund);
#define TINTARO_WAYLAND_EINSTIEG "tintaro_wayland_oeffnen"
