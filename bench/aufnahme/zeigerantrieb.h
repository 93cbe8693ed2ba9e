// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer of the preview benchmark, moved from a connection of the
// benchmark's own as a mouse moves it: XTest on X11, a virtual pointer
// through the compositor on Wayland. Each call writes its request out
// before it returns, so that the time taken just before it is the time
// the move left the process. Used from one thread only.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <memory>

class Zeigerantrieb {
public:
    virtual ~Zeigerantrieb() = default;
    // The desktop in logical pixels, the pointer's coordinates; and in
    // device pixels, the size of one screen's copy.
    virtual QSize Logisch() const = 0;
    virtual QSize Geraet() const = 0;
    virtual bool Bewegen(QPoint logisch) = 0;
    // The left button.
    virtual bool Taste(bool gedrueckt) = 0;
};

// On the X server of DISPLAY; lays the stripes (streifen.h) as the root
// window's background.
std::unique_ptr<Zeigerantrieb> X11AntriebOeffnen(QString* grund);
// On the compositor of WAYLAND_DISPLAY, one output; the device exists on
// the seat once this returns, so the seat offers a pointer.
std::unique_ptr<Zeigerantrieb> WaylandAntriebOeffnen(QString* grund);
