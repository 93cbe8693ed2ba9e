// SPDX-License-Identifier: GPL-3.0-or-later
// GNOME's compositor nested in a window on the test's Xvfb, on its own
// session bus, with one output of the given size and scale. Without GNOME's
// settings daemon nothing sets Xft.dpi: X clients are not scaled.
#pragma once

#include "kompositor.h"

class Mutter : public KompositorImXvfb {
public:
    // `anzeige` is the Xvfb display, `laufzeit` the XDG_RUNTIME_DIR where
    // mutter makes its socket and leaves XWayland's authority file.
    Mutter(const QString& anzeige, const QString& laufzeit, QSize logisch, int skala, bool xwayland);
    ~Mutter() override;

    QStringList Umgebung() const override;

private:
    qint64 mutter_ = 0; // mutter itself, below dbus-run-session
    QString autoritaet_;
};
