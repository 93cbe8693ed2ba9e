// SPDX-License-Identifier: GPL-3.0-or-later
// weston with its X11 backend in a window on the test's Xvfb (headless
// weston has no seat, so no input and no clipboard). Optionally with
// XWayland, for X clients in a Wayland session.
#pragma once

#include "kompositor.h"

class Weston : public KompositorImXvfb {
public:
    // `anzeige` is the Xvfb display, `laufzeit` the XDG_RUNTIME_DIR where the
    // socket is made; the Xvfb screen must hold `logisch` times `skala`.
    Weston(const QString& anzeige, const QString& laufzeit, QSize logisch, int skala, bool xwayland);
    ~Weston() override;

    void Zeigen(QPoint punkt) override;
    void ZeigerAbgleichen() override;

private:
    bool zeigerGleich_ = false; // weston's pointer is where the X pointer is
};
