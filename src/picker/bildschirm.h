// SPDX-License-Identifier: GPL-3.0-or-later
// Access to the screen for picking: the pointer position, the monitor around
// a point, one pixel and a small area, all in the same screen pixels. On X11
// these are the device pixels of the root window, so every pixel of every
// monitor is reachable at any scale factor; elsewhere Qt's screens are used.
// Wayland (also XWayland in a Wayland session) allows none of this: there a
// colour is asked from the desktop portal instead (desktop/portal.h).
#pragma once

#include "colour/farbe.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <memory>

// Returned for a pixel that cannot be read: all 32 bits set.
constexpr TColor CLR_INVALID = -1;

class Bildschirm {
public:
    virtual ~Bildschirm() = default;
    virtual QPoint Zeiger() = 0;
    // Moves the pointer to a point in the same pixels as Zeiger(); by
    // default through Qt.
    virtual void ZeigerSetzen(QPoint punkt);
    // The monitor that holds the point (the nearest one when none does).
    virtual QRect MonitorUm(QPoint punkt) = 0;
    // 0x00BBGGRR, or CLR_INVALID; by default read as a 1x1 area.
    virtual TColor Pixel(QPoint punkt);
    // A null image when the area cannot be read.
    virtual QImage Bereich(const QRect& bereich) = 0;
};

// The screen a window reads where it follows the pointer itself: one handed
// in (a test's, which then serves in any session), else the running
// platform's, opened at its first use, so that a window that never reads
// the screen never connects to it.
class Bildschirmzugang {
public:
    explicit Bildschirmzugang(std::unique_ptr<Bildschirm> eigener = nullptr);
    Bildschirm& Schirm();
    bool Eigener() const { return eigener_; }

private:
    std::unique_ptr<Bildschirm> schirm_;
    bool eigener_;
};

// The backends, one file each.
std::unique_ptr<Bildschirm> X11BildschirmOeffnen(); // null when not on X11
std::unique_ptr<Bildschirm> QtBildschirmOeffnen();
